#include "rooms/toys/jogo1_drag.h"

#include <string>

#include "rooms/common/arrasto.h"
#include "rooms/common/cena.h"

// Six columns of five levels. Columns 4 to 6 stand in front of columns 1 to 3, so their pieces
// are drawn over them (no place has order 18).
const jogo1_drag::Lugar jogo1_drag::lugares[30] = {
    {"lugar1", -1.92f, 1.19f, 3},    {"lugar1_2", -1.92f, 1.9f, 4},   {"lugar1_3", -1.92f, 2.6f, 5},
    {"lugar1_4", -1.92f, 3.3f, 6},   {"lugar1_5", -1.92f, 4.0f, 7},   {"lugar2", -0.94f, 0.95f, 8},
    {"lugar2_2", -0.94f, 1.65f, 9},  {"lugar2_3", -0.94f, 2.35f, 10}, {"lugar2_4", -0.94f, 3.05f, 11},
    {"lugar2_5", -0.94f, 3.75f, 12}, {"lugar3", 0.02f, 0.77f, 13},    {"lugar3_2", 0.02f, 1.47f, 14},
    {"lugar3_3", 0.02f, 2.17f, 15},  {"lugar3_4", 0.02f, 2.87f, 16},  {"lugar3_5", 0.02f, 3.57f, 17},
    {"lugar4", -2.59f, 0.76f, 19},   {"lugar4_2", -2.59f, 1.46f, 20}, {"lugar4_3", -2.59f, 2.16f, 21},
    {"lugar4_4", -2.59f, 2.86f, 22}, {"lugar4_5", -2.59f, 3.56f, 23}, {"lugar5", -1.588f, 0.54f, 24},
    {"lugar5_2", -1.588f, 1.24f, 25}, {"lugar5_3", -1.588f, 1.94f, 26}, {"lugar5_4", -1.588f, 2.64f, 27},
    {"lugar5_5", -1.588f, 3.34f, 28}, {"lugar6", -0.584f, 0.34f, 29},   {"lugar6_2", -0.584f, 1.04f, 30},
    {"lugar6_3", -0.584f, 1.74f, 31}, {"lugar6_4", -0.584f, 2.44f, 32}, {"lugar6_5", -0.584f, 3.14f, 33},
};

namespace {
constexpr float kAtraso = 0.05f;  // a press must have dragged this long before the piece follows
int nivel(int k) { return (k - 1) % 5 + 1; }
int grupo(int k) { return (k - 1) / 5 + 1; }
std::string nomePeca(int k) { return "peca" + std::to_string(k); }
}  // namespace

int jogo1_drag::numeroDaPeca(const std::string& nome) {
    if (nome.size() < 5 || nome.size() > 6 || nome.compare(0, 4, "peca") != 0) return 0;
    int k = 0;
    for (std::size_t i = 4; i < nome.size(); ++i) {
        if (nome[i] < '0' || nome[i] > '9') return 0;
        k = k * 10 + (nome[i] - '0');
    }
    return (k >= 1 && k <= 30 && nome[4] != '0') ? k : 0;
}

eng::Ref<eng::BoxCollider2D>& jogo1_drag::pecaRef(int k) {
    static eng::Ref<eng::BoxCollider2D> jogo1_drag::*const campos[30] = {
        &jogo1_drag::peca1,  &jogo1_drag::peca2,  &jogo1_drag::peca3,  &jogo1_drag::peca4,  &jogo1_drag::peca5,
        &jogo1_drag::peca6,  &jogo1_drag::peca7,  &jogo1_drag::peca8,  &jogo1_drag::peca9,  &jogo1_drag::peca10,
        &jogo1_drag::peca11, &jogo1_drag::peca12, &jogo1_drag::peca13, &jogo1_drag::peca14, &jogo1_drag::peca15,
        &jogo1_drag::peca16, &jogo1_drag::peca17, &jogo1_drag::peca18, &jogo1_drag::peca19, &jogo1_drag::peca20,
        &jogo1_drag::peca21, &jogo1_drag::peca22, &jogo1_drag::peca23, &jogo1_drag::peca24, &jogo1_drag::peca25,
        &jogo1_drag::peca26, &jogo1_drag::peca27, &jogo1_drag::peca28, &jogo1_drag::peca29, &jogo1_drag::peca30,
    };
    return this->*campos[k - 1];
}

eng::Ref<eng::BoxCollider2D>& jogo1_drag::lugarRef(int k) {
    static eng::Ref<eng::BoxCollider2D> jogo1_drag::*const campos[30] = {
        &jogo1_drag::lugar1obj, &jogo1_drag::lugar1_2obj, &jogo1_drag::lugar1_3obj, &jogo1_drag::lugar1_4obj,
        &jogo1_drag::lugar1_5obj, &jogo1_drag::lugar2obj, &jogo1_drag::lugar2_2obj, &jogo1_drag::lugar2_3obj,
        &jogo1_drag::lugar2_4obj, &jogo1_drag::lugar2_5obj, &jogo1_drag::lugar3obj, &jogo1_drag::lugar3_2obj,
        &jogo1_drag::lugar3_3obj, &jogo1_drag::lugar3_4obj, &jogo1_drag::lugar3_5obj, &jogo1_drag::lugar4obj,
        &jogo1_drag::lugar4_2obj, &jogo1_drag::lugar4_3obj, &jogo1_drag::lugar4_4obj, &jogo1_drag::lugar4_5obj,
        &jogo1_drag::lugar5obj, &jogo1_drag::lugar5_2obj, &jogo1_drag::lugar5_3obj, &jogo1_drag::lugar5_4obj,
        &jogo1_drag::lugar5_5obj, &jogo1_drag::lugar6obj, &jogo1_drag::lugar6_2obj, &jogo1_drag::lugar6_3obj,
        &jogo1_drag::lugar6_4obj, &jogo1_drag::lugar6_5obj,
    };
    return this->*campos[k - 1];
}

// A place switched off overlaps nothing any more, so its flag drops at once rather than at the
// next physics step (a release in a frame without a step must not see it).
void jogo1_drag::ligarLugar(int k, bool ligado) {
    if (auto& c = lugarRef(k)) c->setEnabled(ligado);
    if (!ligado) lugar[k - 1] = false;
}

void jogo1_drag::start() {
    somvoltar = cena::componente<eng::AudioSource>("somvoltar");
    somencaixe = cena::componente<eng::AudioSource>("somencaixe");
    brinquedo = eng::scene::find("brinquedo1");
    mover = true;
    eng::Vec3 p = transform().position();
    comeco = {p.x, p.y};
    sr = getComponent<eng::SpriteRenderer>();
    camada = sr ? sr->sortingOrder : 0;
    for (int k = 1; k <= 30; ++k) lugarRef(k) = cena::componente<eng::BoxCollider2D>(lugares[k - 1].nome);
}

void jogo1_drag::update() {
    for (int n = 1; n <= 30; ++n)
        if (eng::GameObject* g = eng::scene::find(nomePeca(n))) pecaRef(n) = g->getComponent<eng::BoxCollider2D>();
}

void jogo1_drag::onDrag() {
    gesto.arrastar();  // also while the piece may not move
    if (!mover) return;
    sr->sortingOrder = 100;
    if (gesto.segurou(kAtraso)) arrasto::seguir(transform(), gesto.agora());
    // Lifting the top piece of a column closes the place above it.
    int k = numeroDaPeca(name());
    if (k != 0 && nivel(k) < 5 && cima <= 0) ligarLugar(k + 1, false);
}

void jogo1_drag::onRelease() {
    if (!gesto.segurou(kAtraso)) {
        // A tap too short to lift the piece: it stays where it is, so it keeps its place in the
        // drawing order, and the place above it (closed on the drag) opens again.
        if (!mover) return;
        int k = numeroDaPeca(name());
        sr->sortingOrder = k != 0 ? lugares[k - 1].camada : camada;
        if (k != 0 && nivel(k) < 5 && cima <= 0) ligarLugar(k + 1, true);
        return;
    }
    gesto.tempo = 0;
    // A covered piece never moved: whatever place it happens to overlap, it stays in its column.
    if (!mover) return;

    for (int k = 1; k <= 30; ++k) {
        if (!lugar[k - 1]) continue;
        int g = grupo(k);
        somencaixe->play();
        transform().setParent(&brinquedo->transform());
        desabilitarGrupo(g);
        int vinhaDe = numeroDaPeca(name());
        conferirpecas();
        // The piece it stood on is the top of its column again, so it may be lifted.
        if (vinhaDe != 0 && nivel(vinhaDe) > 1) liberarDeBaixo(vinhaDe);
        gameObject().setName(nomePeca(k));
        transform().setLocalPosition({lugares[k - 1].x, lugares[k - 1].y, 0});
        lugar[k - 1] = false;
        sr->sortingOrder = lugares[k - 1].camada;
        if (nivel(k) < 5) ligarLugar(k + 1, true);
        return;
    }

    somvoltar->play();
    transform().setPosition({comeco.x, comeco.y, 0});
    sr->sortingOrder = camada;
    int k = numeroDaPeca(name());
    if (k != 0) {
        ligarLugar(k, true);
        if (nivel(k) > 1) {
            liberarDeBaixo(k);
            lugar[k - 1] = false;
        }
        transform().setParent(nullptr);
    }
    gameObject().setName("peca");
}

// The piece above has left (fitted elsewhere or sent back): the one below is the top of its column
// again. It is told so here, since the end of their overlap, if it comes, names the piece by its
// new name and would never clear `cima`; a stale `cima` kept the place above open while the
// piece was lifted, and the column could end with a gap.
void jogo1_drag::liberarDeBaixo(int k) {
    if (auto& debaixo = pecaRef(k - 1))
        if (auto* d = debaixo->gameObject().getComponent<jogo1_drag>()) {
            d->mover = true;
            d->cima = 0;
        }
}

void jogo1_drag::conferirpecas() {
    int k = numeroDaPeca(name());
    if (k != 0) ligarLugar(k, true);
}

void jogo1_drag::desabilitarGrupo(int g) {
    switch (g) {
        case 1: desabilitar(); break;
        case 2: desabilitar2(); break;
        case 3: desabilitar3(); break;
        case 4: desabilitar4(); break;
        case 5: desabilitar5(); break;
        case 6: desabilitar6(); break;
        default: break;
    }
}

void jogo1_drag::desabilitar() { for (int k = 1; k <= 5; ++k) ligarLugar(k, false); }
void jogo1_drag::desabilitar2() { for (int k = 6; k <= 10; ++k) ligarLugar(k, false); }
void jogo1_drag::desabilitar3() { for (int k = 11; k <= 15; ++k) ligarLugar(k, false); }
void jogo1_drag::desabilitar4() { for (int k = 16; k <= 20; ++k) ligarLugar(k, false); }
void jogo1_drag::desabilitar5() { for (int k = 21; k <= 25; ++k) ligarLugar(k, false); }
void jogo1_drag::desabilitar6() { for (int k = 26; k <= 30; ++k) ligarLugar(k, false); }

void jogo1_drag::onOverlap(eng::Collider2D& other) {
    const std::string& outro = other.gameObject().name();
    int k = numeroDaPeca(name());
    if (k != 0 && nivel(k) < 5 && outro == nomePeca(k + 1)) {
        mover = false;
        cima = 1;
    }
    for (int i = 0; i < 30; ++i)
        if (outro == lugares[i].nome) lugar[i] = true;
}

void jogo1_drag::onOverlapEnd(eng::Collider2D& other) {
    const std::string& outro = other.gameObject().name();
    int k = numeroDaPeca(name());
    if (k != 0 && nivel(k) < 5 && outro == nomePeca(k + 1)) cima = 0;
    for (int i = 0; i < 30; ++i)
        if (outro == lugares[i].nome) lugar[i] = false;
}

ENG_BEHAVIOUR(jogo1_drag, somencaixe, somvoltar, peca1, peca2, peca3, peca4, peca5, peca6, peca7, peca8, peca9,
              peca10, peca11, peca12, peca13, peca14, peca15, peca16, peca17, peca18, peca19, peca20, peca21, peca22,
              peca23, peca24, peca25, peca26, peca27, peca28, peca29, peca30, lugar1obj, lugar1_2obj, lugar1_3obj,
              lugar1_4obj, lugar1_5obj, lugar2obj, lugar2_2obj, lugar2_3obj, lugar2_4obj, lugar2_5obj, lugar3obj,
              lugar3_2obj, lugar3_3obj, lugar3_4obj, lugar3_5obj, lugar4obj, lugar4_2obj, lugar4_3obj, lugar4_4obj,
              lugar4_5obj, lugar5obj, lugar5_2obj, lugar5_3obj, lugar5_4obj, lugar5_5obj, lugar6obj, lugar6_2obj,
              lugar6_3obj, lugar6_4obj, lugar6_5obj, mover)
