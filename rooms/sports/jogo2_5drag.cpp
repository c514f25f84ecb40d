#include "rooms/sports/jogo2_5drag.h"

#include <algorithm>
#include <cmath>

#include "rooms/common/amortecer.h"

void jogo2_5drag::start() { rb = getComponent<eng::Rigidbody2D>(); }

void jogo2_5drag::update() { amortecer::porQuadro(*rb); }

void jogo2_5drag::onPress() {
    rb->setVelocity({0, 0});
    touchTimeStart = eng::time::sinceStart();
    starPos = eng::engine().input().pointerWorld();
}

// A press and release in one frame would divide by nothing: the swipe lasted at least a frame.
// A one-frame swipe is still huge, so the flick's speed is capped; no swipe gives no flick.
void jogo2_5drag::onRelease() {
    som1->play();
    touchTimeFinish = eng::time::sinceStart();
    timeInterval = std::max(touchTimeFinish - touchTimeStart, eng::time::deltaTime());
    endPos = eng::engine().input().pointerWorld();
    direction = starPos - endPos;
    if (!(timeInterval > 0)) return;
    eng::Vec2 forca = (-direction * (1.f / timeInterval)) * (throuForse * 40.f);
    float dv = std::sqrt(forca.x * forca.x + forca.y * forca.y) * eng::PhysicsWorld::kStep / rb->mass();
    if (dv > kMaisRapido) forca = forca * (kMaisRapido / dv);
    rb->addForce(forca);
}

void jogo2_5drag::onContactBegin(const eng::Collision2D&) { som2->play(); }

ENG_BEHAVIOUR(jogo2_5drag, som1, som2, throuForse)
