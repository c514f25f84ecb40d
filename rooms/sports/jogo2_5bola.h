// The ball of the flick shot: it bounces away from whatever it touches; in the goal it cheers,
// and two seconds later the game starts again.
#pragma once

#include "platform/api.h"

class jogo2_5bola : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> somgol;  // the goal

    void start() override;
    void update() override;
    void onContactBegin(const eng::Collision2D& c) override;
    void onOverlapBegin(eng::Collider2D& other) override;

private:
    eng::Routine resetar();
    eng::Ref<eng::Rigidbody2D> rb;
};
