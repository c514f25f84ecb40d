// Joystick steering (scene "jogo2_7"): a finger held anywhere steers the character toward it,
// at full speed from one unit away, slower when closer; the character stays inside a fixed
// field of the world. A ring and a knob show the joystick at the character while held.
#pragma once

#include "platform/api.h"

class jogo2_7clique : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> player;       // the character steered
    float speed = 5;                        // world units a second at full deflection
    eng::Ref<eng::Transform> circle;       // the knob
    eng::Ref<eng::Transform> outerCircle;  // the ring

    // The field the character cannot leave.
    static constexpr float kXMin = -63, kXMax = 163, kYMin = -3.1f, kYMax = 14;

    void update() override;
    void fixedUpdate() override;

private:
    void moveCharacter(eng::Vec2 direction);
    void mostrar(bool sim);

    bool touchStart = false;
    eng::Vec2 pointA{};
    eng::Vec2 pointB{};
    eng::Vec2 inclinacao{};  // the knob's offset from the ring's middle at the last step
};
