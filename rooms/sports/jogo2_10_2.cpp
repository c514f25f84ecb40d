#include "rooms/sports/jogo2_10_2.h"

#include "rooms/common/palheta.h"

void jogo2_10_2::start() {
    som = getComponent<eng::AudioSource>();
    motor2D = myHingeJoint->motor();
}

void jogo2_10_2::onOverlapBegin(eng::Collider2D&) {
    palheta::tocar(*som);
    isKeyPress = true;
}

// Every step a finger rests here: another finger leaving the zone must not drop the flipper.
void jogo2_10_2::onOverlap(eng::Collider2D&) { isKeyPress = true; }

void jogo2_10_2::onOverlapEnd(eng::Collider2D&) { isKeyPress = false; }

void jogo2_10_2::fixedUpdate() { palheta::motor(*myHingeJoint, motor2D, speed, isKeyPress, isTouched); }

ENG_BEHAVIOUR(jogo2_10_2, som, speed, myHingeJoint, isKeyPress, isTouched)
