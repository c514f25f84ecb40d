/*
 * Keeps each place in the soldiers' box stocked. Every frame a soldier finds its kind's template
 * through its own name, and its first release clones that template at the position recorded in
 * start. The clone takes the same name and the in-box flag, so it can refill the place in its
 * turn.
 */
#include "rooms/dressup/jogo4_2drag.h"

#include "rooms/common/arrasto.h"
#include "rooms/common/camada.h"
#include "rooms/common/cantos.h"

namespace {
constexpr const char* kSoldados[8][2] = {
    {"soldadinho1_1", "soldadinho1"}, {"soldadinho1_2", "soldadinho2"}, {"soldadinho1_3", "soldadinho3"},
    {"soldadinho1_4", "soldadinho4"}, {"soldadinho2_1", "soldadinho5"}, {"soldadinho2_2", "soldadinho6"},
    {"soldadinho2_3", "soldadinho7"}, {"soldadinho2_4", "soldadinho8"},
};
}  // namespace

std::string_view jogo4_2drag::molde(std::string_view nome) {
    for (const auto& s : kSoldados)
        if (nome == s[0]) return s[1];
    return "";
}

std::string_view jogo4_2drag::nomeDoMolde(const eng::GameObject* m) {
    if (!m) return "";
    // Compares addresses, so only the template object itself matches, not a soldier cloned from
    // it.
    for (const auto& s : kSoldados)
        if (eng::resources::objectTemplate(s[1]) == m) return s[0];
    return "";
}

void jogo4_2drag::start() {
    sr = getComponent<eng::SpriteRenderer>();
    eng::Vec3 p = transform().position();
    x = p.x;
    y = p.y;
}

void jogo4_2drag::update() {
    ordem = -camada::porAltura(transform());
    sr->sortingOrder = -ordem;
    std::string_view m = molde(name());
    if (!m.empty()) soldado = const_cast<eng::GameObject*>(eng::resources::objectTemplate(m));
}

void jogo4_2drag::onDrag() { arrasto::seguir(transform(), arrasto::ponteiro()); }

// Only the first release from its place in the box refills the place, so a soldier moved about
// on the floor never piles copies up at its old place.
void jogo4_2drag::onRelease() {
    float agora = transform().position().x;
    // At exactly 5.5 to either side the release does nothing: no refill, no discard, no nudge.
    if (agora == -kBorda || agora == kBorda) return;
    // The refill comes before the discard below, so a soldier dragged from the box straight to x =
    // 6 is first replaced and then destroyed.
    if (nacaixa && soldado) {
        eng::GameObject* copia = eng::scene::clone(*soldado, {x, y, 0});
        if (!molde(name()).empty()) copia->setName(name());
        if (auto* d = copia->getComponent<jogo4_2drag>()) d->nacaixa = true;
        soldado = copia;
        nacaixa = false;
    }
    if (agora < -kBorda || agora > kBorda) eng::scene::destroy(&gameObject());
    else cantos::afastar(gameObject());
}

ENG_BEHAVIOUR(jogo4_2drag, soldado, nacaixa)
