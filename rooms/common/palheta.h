// A pinball flipper driven by the finger markers: the touch zone's overlaps say whether a finger
// is on it, and every physics step the flipper's hinge motor turns one way or the other.
#pragma once

#include "platform/api.h"

namespace palheta {

// A finger lands on the zone: the flipper's click.
inline void tocar(eng::AudioSource& som) {
    som.setClip(eng::resources::clip("fx/pinball_flipper"));
    som.play();
}

// Turned (-speed) while exactly one of pressed and inverted holds, at rest (+speed) otherwise;
// the motor is written every step, its torque as the scene set it.
inline void motor(eng::HingeJoint2D& hinge, eng::JointMotor2D& m, float speed, bool isKeyPress, bool isTouched) {
    m.motorSpeed = isKeyPress != isTouched ? -speed : speed;
    hinge.setMotor(m);
}

}  // namespace palheta
