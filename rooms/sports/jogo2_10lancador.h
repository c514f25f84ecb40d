// The pinball's launcher: tapped while the ball rests on it, it shoots the ball up the lane.
#pragma once

#include "platform/api.h"

class jogo2_10lancador : public eng::Behaviour {
public:
    eng::Ref<eng::Rigidbody2D> rb2d;  // the ball's
    eng::Ref<eng::AudioSource> som;   // the launch

    void start() override;
    void onContact(const eng::Collision2D& c) override;
    void onContactEnd(const eng::Collision2D& c) override;
    void onPress() override;

private:
    eng::Ref<eng::Animator> anim;
    bool clique = false;
};
