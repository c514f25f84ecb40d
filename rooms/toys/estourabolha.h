// A soap bubble (scene "jogo1_6"): a tap pops it (it hides and stops taking taps, and the pop
// sounds); it is removed once it has floated high above the screen, unless it is the last left.
#pragma once

#include "platform/api.h"

class estourabolha : public eng::Behaviour {
public:
    void start() override;
    void update() override;
    void onPress() override;

    static constexpr float kAlturaSaida = 9.5f;

private:
    eng::Ref<eng::AudioSource> somestouro;
    eng::Ref<eng::BoxCollider2D> bc2d;
    eng::Ref<eng::SpriteRenderer> sr;
};
