/*
 * Passes touch and overlap events on to `pouso`, as the tableware does, and also changes the
 * object's layer.
 */
#include "rooms/dressup/jogo4_6dragtalher.h"

void jogo4_6dragtalher::start() {
    sr = getComponent<eng::SpriteRenderer>();
    pouso.comecar(transform());
}

void jogo4_6dragtalher::onPress() { pouso.apertar(); }

void jogo4_6dragtalher::onDrag() {
    // Set on each drag frame, so a press without a drag leaves the layer as it was.
    gameObject().setLayer(1);
    pouso.arrastar(*sr, transform());
}

void jogo4_6dragtalher::onOverlapBegin(eng::Collider2D& other) { pouso.entrou(other, colisao); }

void jogo4_6dragtalher::onOverlapEnd(eng::Collider2D& other) { pouso.saiu(other, colisao); }

void jogo4_6dragtalher::onRelease() { pouso.soltar(*sr, transform(), colisao); }

ENG_BEHAVIOUR(jogo4_6dragtalher, colisao)
