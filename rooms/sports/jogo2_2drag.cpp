/*
 * Throws the ball and follows its flight by two flags: rolando while it is pushed upward, caindo
 * from passing y = -1.5 until voltar() puts everything back. The colisores object goes active once
 * the ball is above y = 3 and stays so until that return.
 */
#include "rooms/sports/jogo2_2drag.h"

#include <cmath>

#include "rooms/common/arrasto.h"
#include "rooms/common/arremesso.h"

void jogo2_2drag::start() {
    posicaoinicio = transform().position();
    rb2d = getComponent<eng::Rigidbody2D>();
    sr = getComponent<eng::SpriteRenderer>();
    som = getComponent<eng::AudioSource>();
}

void jogo2_2drag::onPress() { cliqueinicial = arrasto::ponteiro(); }

void jogo2_2drag::onDrag() { sr->sortingOrder = 10; }

void jogo2_2drag::onRelease() {
    rolando = true;
    parada = 0;
    direcao = arremesso::lancar(*rb2d, transform(), velocidadey);
}

void jogo2_2drag::update() {
    float y = transform().position().y;
    // With rolando cleared here, a ball sinking back below -1.5 keeps its gravity of 3 and is not
    // pushed again.
    if (y > -1.5f) {
        rolando = false;
        rb2d->setGravityScale(3);
        caindo = true;
    }
    if (y > 3) colisores->setActive(true);
    if (y < -9) {
        som->setClip(eng::resources::clip("fx/basquete_bola"));
        som->play();
        voltar();
    }
    // A ball in the air that has come to rest (on the rim, on the board) would never fall out.
    eng::Vec2 v = rb2d->velocity();
    // Needs caindo, since a ball waiting at its start is still too. One moving frame sets the
    // count back to 0, so only an unbroken rest of over 3 seconds brings the ball home.
    if (caindo && std::fabs(v.x) < 0.05f && std::fabs(v.y) < 0.05f) parada += eng::time::deltaTime();
    else parada = 0;
    if (parada > kParada) {
        som->setClip(eng::resources::clip("fx/basquete_bola"));
        som->play();
        voltar();
    }
    if (caindo) arremesso::encolher(transform(), 0.007f, 0.5f);
    if (rolando) arremesso::empurrar(*rb2d, transform(), velocidadey, limitevelocidade);
    arremesso::ajustarVertical(*rb2d, limitevelocidade);
}

void jogo2_2drag::voltar() {
    cesta->setSprite(eng::resources::sprite("cesta"));
    colisores->setActive(false);
    sr->sortingOrder = 0;
    rolando = false;
    parada = 0;
    rb2d->setVelocity({0, 0});
    // Without this the ball would fall from its start before the next throw.
    rb2d->setGravityScale(0);
    transform().setPosition(posicaoinicio);
    caindo = false;
    transform().setLocalScale({1, 1, 1});
}

void jogo2_2drag::onContactBegin(const eng::Collision2D&) {
    som->setClip(eng::resources::clip("fx/basquete_aro"));
    som->play();
}

void jogo2_2drag::onOverlapBegin(eng::Collider2D&) {
    som->setClip(eng::resources::clip("fx/basquete_cesta"));
    som->play();
}

ENG_BEHAVIOUR(jogo2_2drag, som2, cesta, limitevelocidade, velocidadey, musica, colisores)
