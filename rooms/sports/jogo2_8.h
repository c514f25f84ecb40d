// The fishing line (scene "jogo2_8"): a tap anywhere casts the hook from the rod tip to the
// tapped point in one second, and it comes back in one second; a fish it touches on the way
// comes back on it.
#pragma once

#include "platform/api.h"

class jogo2_8 : public eng::Behaviour {
public:
    eng::Ref<eng::LineRenderer> lr;     // point 0 at the rod, point 1 follows the hook
    eng::Ref<eng::GameObject> colisor;  // the hook (the bait) that is moved
    eng::Ref<eng::GameObject> peixe;    // not used

    static constexpr eng::Vec2 kPonta{7.75f, 2.31f};  // the rod tip

    void start() override;
    void update() override;

private:
    // Moves the hook from `de` to `para` by the time so far; true once it is there.
    bool mover(eng::Vec2 de, eng::Vec2 para);

    eng::Vec3 direcaofinal{};
    float t = 0;
    float posfinalx = 0, posfinaly = 0;
    eng::Ref<eng::AudioSource> som;
    bool pesca = false;
    bool voltar = false;
    float tempo = 0;
};
