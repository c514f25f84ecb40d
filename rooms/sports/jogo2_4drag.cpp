#include "rooms/sports/jogo2_4drag.h"

#include "rooms/common/arrasto.h"
#include "rooms/common/arremesso.h"
#include "rooms/sports/jogo2_4ponto.h"

ENG_CLASS_STATE(jogo2_4drag, reset, false)

// A goal left unfinished on an earlier visit must not keep the ball uncatchable now.
void jogo2_4drag::start() {
    posicaoinicio = transform().position();
    rb2d = getComponent<eng::Rigidbody2D>();
    sr = getComponent<eng::SpriteRenderer>();
    som = getComponent<eng::AudioSource>();
    jogo2_4ponto::ponto = false;
}

void jogo2_4drag::onPress() { cliqueinicial = arrasto::ponteiro(); }

void jogo2_4drag::onDrag() { sr->sortingOrder = 10; }

// The keeper holds a caught ball until its return: a kick then would pull it out of his hands.
// A ball kicked again where it landed takes off anew, under gravity, or it would rise for ever.
void jogo2_4drag::onRelease() {
    if (diminuir) return;
    som->setClip(eng::resources::clip("fx/chute"));
    som->play();
    rolando = true;
    caindo = false;
    ++chutes;
    direcao = arremesso::lancar(*rb2d, transform(), velocidadey);
}

void jogo2_4drag::update() {
    if (jogo2_4ponto::ponto) sr->sortingOrder = 1;
    float y = transform().position().y;
    if (y > -2.5f && !caindo) {
        rolando = false;
        rb2d->setGravityScale(3);
        caindo = true;
    }
    if (y > 1.1f) {
        colisorgoleiro->setEnabled(true);
        colisores->setActive(true);
    }
    if (y > 1.3f && !diminuir) ponto->setActive(true);
    if (transform().position().y < -9) {
        // Out at the bottom is a return like any other: no goal of this kick stays behind.
        colisorgoleiro->gameObject().setActive(true);
        jogo2_4ponto::ponto = false;
        ponto->setActive(false);
        naMarca(0);
    }
    if (caindo && !diminuir) arremesso::encolher(transform(), 0.03f, 0.4f);
    if (rolando) arremesso::empurrar(*rb2d, transform(), velocidadey, limitevelocidade);
    arremesso::ajustarVertical(*rb2d, limitevelocidade);
}

void jogo2_4drag::onContactBegin(const eng::Collision2D& c) {
    const std::string& n = c.gameObject->name();
    if (n == "chao") {
        rb2d->setVelocity({0, 0});
        rb2d->setGravityScale(0);
        som->setClip(eng::resources::clip("fx/gol"));
        som->play();
        startRoutine(resetar());
    }
    if (n == "goleiro") {
        eng::debug::log("goleiro");
        diminuir = true;
        getComponent<eng::CircleCollider2D>()->setEnabled(false);
        if (!jogo2_4ponto::ponto) transform().setParent(&c.gameObject->transform());
        rb2d->setVelocity({0, 0});
        rb2d->setGravityScale(0);
        startRoutine(resetar());
    }
    if (n == "colisores") {
        som->setClip(eng::resources::clip("fx/basquete_aro"));
        som->play();
    }
}

void jogo2_4drag::onOverlapBegin(eng::Collider2D&) {
    som->setClip(eng::resources::clip("fx/basquete_cesta"));
    som->play();
}

// A ball kicked again while this return waited is already on its way: leave it to its own return.
eng::Routine jogo2_4drag::resetar() {
    int chute = chutes;
    co_await eng::waitFor(2.0);
    if (chute != chutes) co_return;
    voltar();
}

void jogo2_4drag::voltar() {
    jogo2_4ponto::ponto = false;
    getComponent<eng::CircleCollider2D>()->setEnabled(true);
    diminuir = false;
    transform().setParent(nullptr);
    colisorgoleiro->setEnabled(false);
    ponto->setActive(false);
    naMarca(3);
}

// Both returns: the frame off, the ball still and full size on the spot, drawn at `camada`.
void jogo2_4drag::naMarca(int camada) {
    colisores->setActive(false);
    sr->sortingOrder = camada;
    rolando = false;
    rb2d->setVelocity({0, 0});
    rb2d->setGravityScale(0);
    transform().setPosition(posicaoinicio);
    caindo = false;
    transform().setLocalScale({1, 1, 1});
}

ENG_BEHAVIOUR(jogo2_4drag, limitevelocidade, velocidadey, musica, colisores, ponto, colisorgoleiro)
