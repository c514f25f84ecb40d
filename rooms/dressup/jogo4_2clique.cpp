#include "rooms/dressup/jogo4_2clique.h"

#include "rooms/common/arrasto.h"
#include "rooms/common/cantos.h"
#include "rooms/dressup/jogo4_2drag.h"

void jogo4_2clique::update() {
    std::string_view m = jogo4_2drag::molde(name());
    if (!m.empty()) soldado = const_cast<eng::GameObject*>(eng::resources::objectTemplate(m));
}

// The new soldier is already on the floor: it has no place in the box to refill. It takes the
// name of its kind, so that it finds its template as the others do.
void jogo4_2clique::onPress() {
    if (!soldado) return;
    eng::GameObject* g = eng::scene::clone(*soldado, {arrasto::ponteiro().x, 0, 0});
    std::string_view nome = jogo4_2drag::nomeDoMolde(soldado.get());
    if (!nome.empty()) g->setName(std::string(nome));
    if (auto* d = g->getComponent<jogo4_2drag>()) d->nacaixa = false;
    novo = g;
}

void jogo4_2clique::onDrag() {
    if (novo) arrasto::seguir(novo->transform(), arrasto::ponteiro());
}

// Let go under a button or the banner, the new soldier is nudged out, as the others are.
void jogo4_2clique::onRelease() {
    if (novo) cantos::afastar(*novo);
    novo.reset();
}

ENG_BEHAVIOUR(jogo4_2clique, soldado)
