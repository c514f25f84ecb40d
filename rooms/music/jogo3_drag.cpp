#include "rooms/music/jogo3_drag.h"

#include <algorithm>
#include <iterator>

#include "rooms/common/arrasto.h"
#include "rooms/common/cantos.h"

ENG_CLASS_STATE(jogo3_drag, drag, false)
ENG_CLASS_STATE(jogo3_drag, quadrado, false)

namespace {

// Table order is the order the pieces are tested in.
constexpr struct {
    const char* peca;
    const char* alvo;
    eng::Vec2 lugar;
} kFormas[] = {
    {"quadrado", "quadfinal", {-4.45f, 0.3f}},   {"triangulo", "tringfinal", {-4.79f, 1.67f}},
    {"retangulo", "retangfinal", {-4.36f, -1.29f}}, {"circulo", "circufinal", {-3.84f, -3.24f}},
    {"oval", "ovalfinal", {-5.57f, 2.38f}},        {"hexagono", "hexafinal", {-6.45f, -2.48f}},
};

int linhaDe(const std::string& nome) {
    for (int i = 0; i < static_cast<int>(std::size(kFormas)); ++i)
        if (nome == kFormas[i].peca) return i;
    return -1;
}

// The play area between the walls, so that a piece let go past one falls inside: beyond the
// right one it would come to rest under the next-game arrow, where a tap leaves the game.
constexpr float kParedeEsquerda = -8.9f, kParedeDireita = 7.0f, kMargem = 0.8f;

// The floor's top. A piece let go lower down (over the floor's strip, or under it at the foot of
// a tablet's taller screen) is stood on it: let go inside the floor, the push out of it could
// go down, and the piece would fall out of the world. A piece already lying there (sunk by no
// more than the physics' slack) stays where it is, so a tap on it does not make it hop.
constexpr float kChao = -4.3f, kFolgaChao = 0.05f;

eng::PolygonCollider2D* coliderDoAlvo(const eng::SpriteRenderer& alvo) {
    return alvo.gameObject().getComponent<eng::PolygonCollider2D>();
}

// How far the collider's lowest corner lies below the piece's position, as it is turned now.
float abaixoDoCentro(const eng::PolygonCollider2D& c, const eng::Transform& t) {
    const float y = t.position().y;
    float menor = y;
    for (eng::Vec2 v : c.points()) {
        eng::Vec3 w = t.transformPoint({v.x + c.offset().x, v.y + c.offset().y, 0});
        menor = std::min(menor, w.y);
    }
    return y - menor;
}

}  // namespace

// A new visit starts with nothing held and the square away from its target: a square fitted
// on an earlier visit would otherwise fit again wherever it was let go.
void jogo3_drag::start() {
    colider = getComponent<eng::PolygonCollider2D>();
    rb2d = getComponent<eng::Rigidbody2D>();
    sr = getComponent<eng::SpriteRenderer>();
    drag = false;
    quadrado = false;
    if (int linha = linhaDe(name()); linha >= 0) dica = alvo(linha)->color;
}

bool& jogo3_drag::bandeira(int linha) {
    bool* flags[] = {&quadrado, &triangulo, &retangulo, &circulo, &oval, &hexagono};
    return *flags[linha];
}

eng::SpriteRenderer* jogo3_drag::alvo(int linha) const {
    const eng::Ref<eng::SpriteRenderer>* alvos[] = {&quadradosr, &triangulosr, &retangulosr,
                                                    &circulosr,  &ovalsr,      &hexagonosr};
    eng::SpriteRenderer* a = alvos[linha]->get();
    if (!a) throw eng::MissingReference(std::string("the target of ") + kFormas[linha].peca);
    return a;
}

// The piece follows the finger from the first drag frame, upright and above the board. A
// parked piece is held still on its target; dragged, it moves again.
void jogo3_drag::onDrag() {
    rb2d->setKinematic(false);
    rb2d->setFreezeRotation(true);
    rb2d->setVelocity({0, 0});
    sr->color = eng::Color{1, 1, 1, 1};
    sr->sortingOrder = 2;
    colider->setTrigger(true);
    drag = true;
    segurada = true;
    arrasto::seguir(transform(), arrasto::ponteiro());
    int linha = linhaDe(name());
    if (linha < 0) return;
    eng::SpriteRenderer* a = alvo(linha);
    a->color = eng::Color{1, 1, 1, 0};
    if (eng::PolygonCollider2D* c = coliderDoAlvo(*a)) c->setEnabled(true);
}

// A fit parks the piece, invisible, on its target and shows the target in its place. A parked
// piece is held still (kinematic), so a piece falling on it cannot knock it off its target.
void jogo3_drag::onRelease() {
    rb2d->setFreezeRotation(false);
    drag = false;
    segurada = false;
    int linha = linhaDe(name());
    if (linha < 0) return;
    eng::SpriteRenderer* a = alvo(linha);
    if (bandeira(linha)) {
        somencaixe->play();
        rb2d->setGravityScale(0);
        sr->color = eng::Color{1, 1, 1, 0};
        colider->setTrigger(false);
        sr->sortingOrder = 1;
        rb2d->setVelocity({0, 0});
        a->color = eng::Color{1, 1, 1, 1};
        if (eng::PolygonCollider2D* c = coliderDoAlvo(*a)) c->setEnabled(false);
        eng::Vec2 p = kFormas[linha].lugar;
        transform().setPosition({p.x, p.y, 0});
        rb2d->setKinematic(true);
    } else {
        rb2d->setGravityScale(1);
        colider->setTrigger(false);
        rb2d->setVelocity({0, 0});
        // The place keeps its faint picture: it still shows where the piece belongs.
        a->color = dica;
        // Out of the buttons' corners first: the back and home buttons' round colliders would
        // hold a piece let go over them up there, under the buttons.
        cantos::afastar(gameObject());
        eng::Vec3 p = transform().position();
        float x = std::clamp(p.x, kParedeEsquerda + kMargem, kParedeDireita - kMargem);
        const float baixo = abaixoDoCentro(*colider, transform());
        float y = p.y - baixo < kChao - kFolgaChao ? kChao + baixo : p.y;
        if (x != p.x || y != p.y) transform().setPosition({x, y, 0});
    }
}

// A piece falling past its target, or lying on it, is not over it in the sense of a fit: only
// the held piece's overlap counts, or it would fit later wherever it was let go. A parked piece
// dragged out starts over its target, so its flag is set again at the first step.
void jogo3_drag::onOverlap(eng::Collider2D& other) {
    if (!segurada) return;
    int linha = linhaDe(name());
    if (linha >= 0 && other.gameObject().name() == kFormas[linha].alvo) bandeira(linha) = true;
}

void jogo3_drag::onOverlapEnd(eng::Collider2D& other) {
    if (!drag) return;
    int linha = linhaDe(name());
    if (linha < 0 || other.gameObject().name() != kFormas[linha].alvo) return;
    bandeira(linha) = false;
    alvo(linha)->color = eng::Color{1, 1, 1, 0};
}

void jogo3_drag::fixedUpdate() { passos.contar(); }

// The shapes are laid out standing on the floor: the contacts of the first step are that floor,
// not a landing, and the sorter opens quiet.
void jogo3_drag::onContactBegin(const eng::Collision2D&) {
    if (passos.assentado()) somchao->play();
}

ENG_BEHAVIOUR(jogo3_drag, somchao, somencaixe, quadradosr, triangulosr, retangulosr, circulosr, ovalsr, hexagonosr)
