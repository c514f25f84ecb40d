// A fish of the lake (scene "jogo2_8"): it swims by its animation; touched by the hook it stops
// and hangs on it; let go, it swims back in with its state "entra".
#pragma once

#include "platform/api.h"

class jogo2_8peixe : public eng::Behaviour {
public:
    void start() override;
    void onContactBegin(const eng::Collision2D& c) override;
    // Off the hook: back in the water, upright and seen, swimming in again.
    void soltar();

private:
    eng::Ref<eng::Animator> anim;
    eng::Vec3 agua{};  // where it was caught
};
