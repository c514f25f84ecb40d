#include "rooms/sports/jogo2_7clique.h"

#include <cmath>

void jogo2_7clique::update() {
    eng::Vec3 p = player->position();
    if (p.y > kYMax) player->setPosition({p.x, 13.9f, 0});
    p = player->position();
    if (p.y < kYMin) player->setPosition({p.x, -3.f, 0});
    p = player->position();
    if (p.x < kXMin) player->setPosition({-62.9f, p.y, 0});
    p = player->position();
    if (p.x > kXMax) player->setPosition({162.9f, p.y, 0});

    if (!eng::engine().input().pointerHeld()) {
        touchStart = false;
        return;
    }
    // The joystick is drawn where the character stood a frame ago, and shown while held; the
    // knob keeps the lean of the last step, or it would sit in the ring's middle on screen.
    circle->setPosition({pointA.x + inclinacao.x, pointA.y + inclinacao.y, 0});
    outerCircle->setPosition({pointA.x, pointA.y, 0});
    mostrar(true);
    eng::Vec3 c = player->position();
    pointA = {c.x, c.y};
    touchStart = true;
    eng::Camera* cam = eng::Camera::main();
    eng::Vec2 tela = eng::engine().input().pointerPosition();
    eng::Vec3 w = cam ? cam->screenToWorld({tela.x, tela.y, cam->transform().position().z}) : eng::Vec3{tela.x, tela.y, 0};
    pointB = {w.x, w.y};
}

void jogo2_7clique::fixedUpdate() {
    if (!touchStart) {
        inclinacao = {0, 0};
        mostrar(false);
        return;
    }
    eng::Vec2 offset = pointB - pointA;
    float n = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    if (n > 1) offset = offset * (1.f / n);
    moveCharacter(offset);
    inclinacao = offset;
    circle->setPosition({pointA.x + offset.x, pointA.y + offset.y, 0});
}

// Inclusive edges: a step that lands exactly on an edge (13.9 + 5 x 0.02 is 14 in floats)
// must not freeze the character there.
void jogo2_7clique::moveCharacter(eng::Vec2 direction) {
    eng::Vec3 p = player->position();
    if (p.y >= kYMin && p.y <= kYMax && p.x >= kXMin && p.x <= kXMax) {
        float d = speed * eng::time::deltaTime();
        player->translate({direction.x * d, direction.y * d, 0});
    }
}

void jogo2_7clique::mostrar(bool sim) {
    // Unwired parts are reported where they are used; hiding them is nothing to do.
    for (eng::Transform* t : {circle.get(), outerCircle.get()})
        if (auto* sr = t ? t->gameObject().getComponent<eng::SpriteRenderer>() : nullptr) sr->setVisible(sim);
}

ENG_BEHAVIOUR(jogo2_7clique, player, speed, circle, outerCircle)
