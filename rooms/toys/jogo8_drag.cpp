/*
 * Turns one drag of a ringing handset into either an answered call or a dial tone. onPress()
 * records the press point, onDrag() chooses the sound from the animator's state and the clip that
 * a number button left in the shared source, and onRelease() puts everything back. The flag
 * atendeu lets only the first sound of a gesture start.
 */
#include "rooms/toys/jogo8_drag.h"

#include <string>

#include "rooms/common/arrasto.h"

namespace {
constexpr const char* kTocando = "jogo8_telefonetoque";
}

void jogo8_drag::start() {
    // Loaded now so that the answer in the first drag frame costs nothing.
    for (int i = 1; i <= 6; ++i) eng::resources::clip("fx/music" + std::to_string(i));
    anim = getComponent<eng::Animator>();
    posicaoinicio = transform().position();
    sr = getComponent<eng::SpriteRenderer>();
}

void jogo8_drag::onPress() { gesto.apertar(); }

void jogo8_drag::onDrag() {
    sr->sortingOrder = 5;
    if (gesto.passouDoLado(0.2f)) {
        // Lifted before it was answered: the dial tone instead of the caller.
        if (!atendeu && anim->currentStateName() == kTocando) {
            // Setting atendeu here also keeps the block below from replacing the dial tone with a
            // tune in this same frame.
            musica->setClip(eng::resources::clip("fx/toque0"));
            musica->play();
            musica->setLoop(true);
            atendeu = true;
        }
        sr->setSprite(eng::resources::sprite("brinquedo8_1"));
        arrasto::seguir(transform(), gesto.agora());
    }
    if (anim->currentStateName() == kTocando) {
        if (!atendeu) {
            anim->speed = 0.3f;
            static const char* const musicas[6][2] = {
                {"toque1", "fx/music1"}, {"toque2", "fx/music2"}, {"toque3", "fx/music3"},
                {"toque4", "fx/music4"}, {"toque5", "fx/music5"}, {"toque6", "fx/music6"},
            };
            // The clip still loaded tells which button rang: after "botao3" its name is "toque3",
            // so "fx/music3" is played.
            const eng::AudioClip* atual = musica->clip();
            for (const auto& m : musicas) {
                if (atual && atual->name == m[0]) {
                    musica->setClip(eng::resources::clip(m[1]));
                    break;
                }
            }
            musica->play();
        }
        // Without this, every further drag frame would start the tune again.
        atendeu = true;
    }
}

void jogo8_drag::onRelease() {
    musica->setLoop(false);
    // Undoes the 0.3 set on answering, or the next ring would animate slowly.
    anim->speed = 1;
    musica->stop();
    atendeu = false;
    anim->play("normal");
    sr->sortingOrder = 1;
    transform().setPosition(posicaoinicio);
    sr->setSprite(eng::resources::sprite("brinquedo8_0"));
}

ENG_BEHAVIOUR(jogo8_drag, musica)
