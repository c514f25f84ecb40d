// The bow of the archery game (scene "jogo2_3"): pressed and pulled to the left it draws the
// arrow and the string after the finger, and moving up or down tilts it; let go, the arrow
// flies, the harder the further it was pulled. It also draws the string every frame, and puts
// the arrow back on the string a second after a hit.
#pragma once

#include "platform/api.h"

class jogo2_3drag : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> flecha;        // the arrow, resting as a child of the bow
    eng::Ref<eng::GameObject> comecoflecha;  // its world y is the pulled string's height
    eng::Ref<eng::GameObject> flecha1;       // one end of the string (line point 0)
    eng::Ref<eng::GameObject> flecha2;       // the other end (line point 2)
    float velocidadey = 0;                   // not used
    eng::Ref<eng::AudioSource> musica;       // not used
    eng::Ref<eng::LineRenderer> linha;       // the string: its ends and the pull point

    static constexpr eng::Vec3 kNoArco{3.85f, -0.25f, 0};      // the arrow on the bow, in the bow's space
    static constexpr eng::Vec3 kCordaSolta{-6.299415f, -1.03f, 1};  // the string's middle at rest

    void start() override;
    void update() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void onContactBegin(const eng::Collision2D&) override {}

private:
    void parar();
    eng::Routine reset();

    eng::Vec3 cliqueinicial{};
    eng::Vec3 posicaoinicio{};
    eng::Ref<eng::AudioSource> som;
    bool resetar = false;
};
