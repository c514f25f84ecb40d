#include "rooms/toys/estourabolha.h"

// A copy of a popped bubble starts like a new one: visible and tappable.
void estourabolha::start() {
    bc2d = getComponent<eng::BoxCollider2D>();
    bc2d->setEnabled(true);
    sr = getComponent<eng::SpriteRenderer>();
    sr->setVisible(true);
    somestouro = getComponent<eng::AudioSource>();
    gameObject().setName("bolha");
}

// Bubbles already on their way out this frame do not count: two bubbles that pass the line in
// the same frame must not take the last one with them.
void estourabolha::update() {
    if (transform().position().y <= kAlturaSaida) return;
    int restantes = 0;
    for (eng::GameObject* g : eng::engine().findAllWithTag("Player"))
        if (!g->markedForDestroy()) ++restantes;
    if (restantes >= 2) eng::scene::destroy(&gameObject());
}

void estourabolha::onPress() {
    bc2d->setEnabled(false);
    sr->setVisible(false);
    somestouro->play();
}

ENG_BEHAVIOUR(estourabolha)
