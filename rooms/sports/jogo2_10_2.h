// The right pinball flipper (scene "jogo2_10"), on its touch zone: while a finger marker rests on
// the zone the flipper's hinge turns it up, and it drops back when the finger goes.
#pragma once

#include "platform/api.h"

class jogo2_10_2 : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> som;             // the zone's own: the flipper's click
    float speed = 0;                            // the hinge's motor speed; its sign sets the rest side
    eng::Ref<eng::HingeJoint2D> myHingeJoint;   // the flipper's hinge, motor on
    bool isKeyPress = false;                    // a finger is on the zone
    bool isTouched = false;                     // inverted: rests turned, drops while pressed

    void start() override;
    void fixedUpdate() override;
    void onOverlapBegin(eng::Collider2D& other) override;
    void onOverlap(eng::Collider2D& other) override;
    void onOverlapEnd(eng::Collider2D& other) override;

private:
    eng::JointMotor2D motor2D;
    float tempo = 0;
};
