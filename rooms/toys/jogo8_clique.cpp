#include "rooms/toys/jogo8_clique.h"

#include "rooms/common/toque.h"

void jogo8_clique::start() { clique = getComponent<eng::Animator>(); }

// The handset rings exactly as long as the phone makes a sound.
void jogo8_clique::update() {
    if (!musica->isPlaying()) telefone->play("normal");
}

void jogo8_clique::onPress() {
    if (!toque::emRepouso(*clique)) return;  // the tone is chosen before it plays
    static const char* const botoes[6][2] = {
        {"botao1", "fx/toque1"}, {"botao2", "fx/toque2"}, {"botao3", "fx/toque3"},
        {"botao4", "fx/toque4"}, {"botao5", "fx/toque5"}, {"botao6", "fx/toque6"},
    };
    for (const auto& b : botoes)
        if (name() == b[0]) musica->setClip(eng::resources::clip(b[1]));
    musica->play();
    telefone->play("jogo8_telefonetoque");
    clique->play("clique");
}

ENG_BEHAVIOUR(jogo8_clique, telefone, musica)
