// The basket's scoring zone (scene "jogo2_2"): the ball dropping into it plays the score sound
// and turns the basket green until the ball's return.
#pragma once

#include "platform/api.h"

class jogo10_ponto : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> som2;      // plays the score sound
    eng::Ref<eng::SpriteRenderer> cesta;  // the basket's picture

    void onOverlapBegin(eng::Collider2D& other) override;
};
