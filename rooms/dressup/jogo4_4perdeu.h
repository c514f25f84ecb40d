// A car that can crash (scene "jogo4_4"): touching an obstacle stops its run, it falls, and 2 s
// later it is back where it started, at rest.
#pragma once

#include "platform/api.h"

class jogo4_4perdeu : public eng::Behaviour {
public:
    void start() override;
    void onContactBegin(const eng::Collision2D& c) override;

private:
    eng::Routine resetar();

    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Rigidbody2D> rb2d;
    eng::Vec3 posicaoinicio{};
};
