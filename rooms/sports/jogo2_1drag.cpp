/*
 * Runs a throw in stages: onRelease() launches the ball and sets rolando, and update() pushes and
 * shrinks it every frame until it passes kPassou or its time runs out. Past the pins gravity takes
 * it down to kSaiu, and voltar() restores ball and pins for the next throw.
 */
#include "rooms/sports/jogo2_1drag.h"

#include <string>

#include "rooms/common/arrasto.h"
#include "rooms/common/arremesso.h"
#include "rooms/common/camada.h"
#include "rooms/common/cena.h"
#include "rooms/sports/jogo2_1pino.h"

void jogo2_1drag::start() {
    posicaoinicio = transform().position();
    rb2d = getComponent<eng::Rigidbody2D>();
    sr = getComponent<eng::SpriteRenderer>();
    som = getComponent<eng::AudioSource>();
}

void jogo2_1drag::onPress() { cliqueinicial = arrasto::ponteiro(); }

void jogo2_1drag::onDrag() { sr->sortingOrder = 10; }

void jogo2_1drag::onRelease() {
    som->play();
    sr->setSprite(eng::resources::sprite("brinquedo9_7"));
    rolando = true;
    tempo = 0;
    direcao = arremesso::lancar(*rb2d, transform(), velocidadey);
    eng::debug::log("direcao: " + std::to_string(direcao));
}

void jogo2_1drag::update() {
    // Comes first so that the -1 set below wins once the ball is past the pins; a result of 0
    // leaves the order as it is.
    if (int c = camada::porAninhamento(transform())) sr->sortingOrder = c;
    float y = transform().position().y;
    if (y > kPassou) {
        sr->sortingOrder = -1;
        rolando = false;
        rb2d->setVelocity({0, 0});
        rb2d->setGravityScale(1);
    }
    if (transform().position().y < kSaiu) voltar();
    if (rolando) {
        // A ball that never reaches the pins (held in a corner of the lane) comes home.
        tempo += eng::time::deltaTime();
        if (tempo > kParado) voltar();
    }
    // Tested again because voltar() may just have cleared rolando: a ball sent home this frame
    // must be neither shrunk nor pushed.
    if (rolando) {
        arremesso::encolher(transform(), 0.007f, kMenor);
        arremesso::empurrar(*rb2d, transform(), velocidadey, 3);
    }
    arremesso::ajustarVertical(*rb2d, 3);
}

// Home: full size, the resting picture, and every pin standing again.
void jogo2_1drag::voltar() {
    if (pinos) pinos->play("normal");
    // A name that yields no animator is skipped.
    for (const char* nome : jogo2_1pino::kNomes)
        if (auto* a = cena::componente<eng::Animator>(nome)) a->play("normal");
    sr->setSprite(eng::resources::sprite("brinquedo9_6"));
    sr->sortingOrder = 0;
    rolando = false;
    tempo = 0;
    rb2d->setVelocity({0, 0});
    rb2d->setGravityScale(0);
    transform().setPosition(posicaoinicio);
    transform().setLocalScale({1, 1, 1});
}

ENG_BEHAVIOUR(jogo2_1drag, pinos, velocidadey, musica)
