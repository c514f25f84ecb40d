// The goal zone of the penalty kick: the ball entering it is a goal, and the keeper can no
// longer catch it.
#pragma once

#include "platform/api.h"

class jogo2_4ponto : public eng::Behaviour {
public:
    eng::Ref<eng::PolygonCollider2D> goleiro;  // the keeper's collider
    static bool ponto;                         // the ball is in the goal, until its return

    void onOverlapBegin(eng::Collider2D& other) override;
};
