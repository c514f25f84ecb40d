/*
 * Arms itself while something touches it and disarms when the contact ends; a press while armed
 * sounds, animates and pushes rb2d along the launcher's own up direction.
 */
#include "rooms/sports/jogo2_10lancador.h"

void jogo2_10lancador::start() { anim = getComponent<eng::Animator>(); }

void jogo2_10lancador::onContact(const eng::Collision2D&) { clique = true; }

void jogo2_10lancador::onContactEnd(const eng::Collision2D&) { clique = false; }

void jogo2_10lancador::onPress() {
    if (!clique) return;
    som->setClip(eng::resources::clip("fx/pinbal0"));
    som->play();
    anim->play("comeco");
    eng::Vec3 u = transform().up() * 1700.f;
    rb2d->addForce({u.x, u.y});
}

ENG_BEHAVIOUR(jogo2_10lancador, rb2d, som)
