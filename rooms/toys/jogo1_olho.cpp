#include "rooms/toys/jogo1_olho.h"

#include "rooms/common/arrasto.h"

const jogo1_olho::Limites jogo1_olho::pupilas[2] = {
    {"brinquedoolho", 1.4f, 1.2f, 0.8f, 0.65f},
    {"brinquedoolho2", 2.15f, 2.0f, 1.2f, 1.1f},
};

// The pupils' parent stands at (1, 0.3) in the world, so the local position is compared with the
// pointer moved by that much. Near its target a pupil steps both ways in one frame and trembles.
void jogo1_olho::update() {
    if (!eng::engine().input().pointerHeld()) return;
    for (const Limites& l : pupilas) {
        if (name() != l.nome) continue;
        eng::Vec3 p = arrasto::ponteiro();
        eng::Transform& t = transform();
        x = t.localPosition().x;
        y = t.localPosition().y;
        if (t.localPosition().x < p.x - 1 && t.localPosition().x < l.direita)
            t.setLocalPosition({x + 0.05f, t.localPosition().y, 0});
        if (t.localPosition().x > p.x - 1 && t.localPosition().x > l.esquerda)
            t.setLocalPosition({x - 0.05f, t.localPosition().y, 0});
        if (t.localPosition().y < p.y - 0.3f && t.localPosition().y < l.cima)
            t.setLocalPosition({t.localPosition().x, y + 0.05f, 0});
        if (t.localPosition().y > p.y - 0.3f && t.localPosition().y > l.baixo)
            t.setLocalPosition({t.localPosition().x, y - 0.05f, 0});
    }
}

ENG_BEHAVIOUR(jogo1_olho)
