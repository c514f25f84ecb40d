/*
 * Passes touch and overlap events on to `pouso`; the overlap handlers and the release share
 * `colisao` with it.
 */
#include "rooms/dressup/jogo4_6drag.h"

void jogo4_6drag::start() {
    sr = getComponent<eng::SpriteRenderer>();
    // Must run before the first drag, while the piece still stands at home.
    pouso.comecar(transform());
}

void jogo4_6drag::onPress() { pouso.apertar(); }

void jogo4_6drag::onDrag() {
    pouso.arrastar(*sr, transform());
}

void jogo4_6drag::onOverlapBegin(eng::Collider2D& other) { pouso.entrou(other, colisao); }

void jogo4_6drag::onOverlapEnd(eng::Collider2D& other) { pouso.saiu(other, colisao); }

void jogo4_6drag::onRelease() { pouso.soltar(*sr, transform(), colisao); }

ENG_BEHAVIOUR(jogo4_6drag, colisao)
