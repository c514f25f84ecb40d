// The bowling ball (scene "jogo2_1"): pressed and let go it rolls up the lane, pushed to the
// side by where the finger was let go, shrinking as it goes; past the pins it drops out of sight
// behind the lane and comes back home, and the pins stand up again.
#pragma once

#include "platform/api.h"

class jogo2_1drag : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> pinos;   // put back to "normal" when the ball comes home
    float velocidadey = 0;           // the push up the lane
    eng::Ref<eng::AudioSource> musica;  // not used

    static constexpr float kPassou = 2;     // past the pins
    static constexpr float kSaiu = -7;      // dropped out of sight: home
    static constexpr float kMenor = 0.45f;  // the ball shrinks no further
    static constexpr float kParado = 6;     // seconds a throw may roll without reaching the pins

    void start() override;
    void update() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;

private:
    void voltar();

    eng::Vec3 cliqueinicial{};
    eng::Vec3 posicaoinicio{};
    eng::Ref<eng::Rigidbody2D> rb2d;
    eng::Ref<eng::AudioSource> som;
    eng::Ref<eng::SpriteRenderer> sr;
    bool rolando = false;
    float direcao = 0;
    float tempo = 0;  // seconds of this throw's rolling
};
