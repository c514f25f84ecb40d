// The pinball's ball: driven toward a steady speed, it clicks on the bumpers; drained (or out
// of the table any other way) it vanishes for a second and is back, still, on the launcher.
#pragma once

#include "platform/api.h"

class jogo2_10bola : public eng::Behaviour {
public:
    float maximumSpeed = 0;          // the speed the ball is driven toward
    eng::Ref<eng::AudioSource> som;  // drain and bumper sounds

    static constexpr eng::Vec3 kLancador{2.83f, -0.72f, 0};  // the launch lane
    // The table's box: a ball beyond it has left the table and counts as drained.
    static constexpr float kMesaX = 4.5f, kMesaY = 6.0f;
    static constexpr float kQuaseParada = 0.5f;  // slower than this, the ball is not driven

    void start() override;
    void update() override;
    void onContactBegin(const eng::Collision2D& c) override;

private:
    void escoar();
    eng::Routine resetar();

    eng::Ref<eng::Rigidbody2D> rb2d;
    bool escoando = false;  // a return is on its way
};
