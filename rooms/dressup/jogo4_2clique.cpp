#include "rooms/dressup/jogo4_2clique.h"

#include <cmath>

#include "rooms/common/arrasto.h"
#include "rooms/common/cantos.h"
#include "rooms/dressup/jogo4_2drag.h"

void jogo4_2clique::update() {
    std::string_view m = jogo4_2drag::molde(name());
    if (!m.empty()) soldado = const_cast<eng::GameObject*>(eng::resources::objectTemplate(m));
}

// The new soldier is already on the floor: it has no place in the box to refill. It takes the
// name of its kind, so that it finds its template as the others do. A child drumming on the
// maker would fill the room; past the few kept, the oldest goes.
void jogo4_2clique::onPress() {
    if (!soldado) return;
    std::erase_if(feitos, [](const eng::Ref<eng::GameObject>& g) { return !g; });
    while (feitos.size() >= kMaximo) {
        eng::scene::destroy(feitos.front().get());
        feitos.erase(feitos.begin());
    }
    apertou = arrasto::ponteiro();
    eng::GameObject* g = eng::scene::clone(*soldado, {apertou.x, chao, 0});
    std::string_view nome = jogo4_2drag::nomeDoMolde(soldado.get());
    if (!nome.empty()) g->setName(std::string(nome));
    if (auto* d = g->getComponent<jogo4_2drag>()) d->nacaixa = false;
    novo = g;
    feitos.emplace_back(g);
}

void jogo4_2clique::onDrag() {
    if (novo) arrasto::seguir(novo->transform(), arrasto::ponteiro());
}

// Let go under a button or the banner, the new soldier is nudged out, as the others are. A tap
// (the finger lifted about where it came down) would leave every new soldier on one spot,
// each hiding the one before: it steps along the floor to a spot of its own.
void jogo4_2clique::onRelease() {
    if (novo) {
        eng::Vec3 agora = arrasto::ponteiro();
        if (std::hypot(agora.x - apertou.x, agora.y - apertou.y) < kPasso / 2) darUmPasso(*novo);
        cantos::afastar(*novo);
    }
    novo.reset();
}

namespace {

// Soldiers whose middles stand less than this apart up or down hide one another (the box's
// row, below the floor line, does not hide a soldier on it).
constexpr float kAltura = 1.5f;

// How near the spot's nearest soldier stands (other than `g`): 1 is a step sideways or a
// soldier's height up or down, whichever is farther.
float vizinhoMaisPerto(const eng::GameObject& g, float x, float y) {
    float perto = 1e9f;
    for (const auto& o : eng::engine().objects()) {
        if (o.get() == &g || !o->inScene() || !o->activeInHierarchy() || !o->getComponent<jogo4_2drag>()) continue;
        eng::Vec3 p = o->transform().position();
        float d = std::fmax(std::fabs(p.x - x) / jogo4_2clique::kPasso, std::fabs(p.y - y) / kAltura);
        perto = std::fmin(perto, d);
    }
    return perto;
}

}  // namespace

void jogo4_2clique::darUmPasso(eng::GameObject& g) {
    // The spots between the press point and the side past which a soldier let go is thrown
    // away; the first with nobody on it, else the one whose nearest soldier is farthest.
    float melhorX = apertou.x, melhor = -1;
    for (float x = apertou.x; x <= jogo4_2drag::kBorda - kPasso / 2; x += kPasso) {
        float d = vizinhoMaisPerto(g, x, chao);
        if (d >= 0.9f) {
            melhorX = x;
            break;
        }
        if (d > melhor) {
            melhor = d;
            melhorX = x;
        }
    }
    g.transform().setPosition({melhorX, chao, 0});
}

ENG_BEHAVIOUR(jogo4_2clique, soldado, chao)
