#include "rooms/sports/jogo2_Script_Arrastar.h"

#include "rooms/common/cantos.h"

void jogo2_Script_Arrastar::start() {
    rb = getComponent<eng::Rigidbody2D>();
    sr = getComponent<eng::SpriteRenderer>();
}

void jogo2_Script_Arrastar::onPress() { nome = name(); }

void jogo2_Script_Arrastar::onDrag() {
    eng::Camera* principal = eng::Camera::main();
    eng::Vec2 tela = eng::engine().input().pointerPosition();
    // The piece's own depth goes back into screenToWorld(), so the target lies at its distance
    // from the camera.
    eng::Vec3 profundidade = principal->worldToScreen(transform().position());
    eng::Vec3 alvo = principal->screenToWorld({tela.x, tela.y, profundidade.z});
    rb->movePosition({alvo.x, alvo.y});

    eng::Vec3 o = obj->position();
    objPos = {o.x, o.y};
    eng::Vec3 m = camera->screenToWorld({tela.x, tela.y, 0});
    mousePos = {m.x, m.y};
    mousePosY = mousePos.y - objPos.y;
    mousePosX = mousePos.x - objPos.x;

    // Each row holds a piece's name, its sprite inside the band and its sprite outside; a name in
    // no row keeps its sprite.
    static const char* const imagens[5][3] = {
        {"peca1", "brinquedo2_2", "brinquedo2_2a"}, {"peca2", "brinquedo2_4", "brinquedo2_4a"},
        {"peca3", "brinquedo2_5", "brinquedo2_5a"}, {"peca4", "brinquedo2_7", "brinquedo2_7a"},
        {"peca6", "brinquedo2_11", "brinquedo2_10a"},
    };
    bool dentro = naBanda(mousePosX);
    sr->sortingOrder = dentro ? 99 : 200;
    for (const auto& linha : imagens)
        if (nome == linha[0]) sr->setSprite(eng::resources::sprite(dentro ? linha[1] : linha[2]));
}

// Let go, the piece keeps none of the drag's speed (a quick drag would throw it off the
// screen), and it is nudged out of a button's corner.
void jogo2_Script_Arrastar::onRelease() {
    // Goes by the last drag, not the release point; 150 puts a dropped piece below the 200 of one
    // being dragged outside the band.
    sr->sortingOrder = naBanda(mousePosX) ? 99 : 150;
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
    cantos::afastar(gameObject());
}

void jogo2_Script_Arrastar::fixedUpdate() { passos.contar(); }

// The park is laid out with its toys resting where they stand: the contacts of the first step
// are those, not knocks, and a scene opens quiet.
void jogo2_Script_Arrastar::onContactBegin(const eng::Collision2D&) {
    if (passos.assentado()) som->play();
}

ENG_BEHAVIOUR(jogo2_Script_Arrastar, som, camera, obj)
