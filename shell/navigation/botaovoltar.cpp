#include "shell/navigation/botaovoltar.h"

namespace {

struct Volta {
    const char* jogo;
    const char* quarto;
};

const Volta kVoltas[] = {
    {"jogo1_1", "quarto1"}, {"jogo1_2", "quarto1"}, {"jogo1_3", "quarto1"}, {"jogo1_4", "quarto1"},
    {"jogo1_5", "quarto1"}, {"jogo1_6", "quarto1"}, {"jogo1_7", "quarto1"}, {"jogo1_8", "quarto1"},
    {"jogo1_9", "quarto1"}, {"jogo1_10", "quarto1"},
    {"jogo2_1", "quarto2"}, {"jogo2_2", "quarto2"}, {"jogo2_3", "quarto2"}, {"jogo2_4", "quarto2"},
    {"jogo2_5", "quarto2"}, {"jogo2_6", "quarto2"}, {"jogo2_7", "quarto2"}, {"jogo2_8", "quarto2"},
    {"jogo2_9", "quarto2"}, {"jogo2_10", "quarto2"},
    {"jogo3_1", "quarto3"}, {"jogo3_2", "quarto3"}, {"jogo3_3", "quarto3"}, {"jogo3_4", "quarto3"},
    {"jogo3_5", "quarto3"}, {"jogo3_6", "quarto3"}, {"jogo3_7", "quarto3"}, {"jogo3_8", "quarto3"},
    {"jogo3_9", "quarto3"}, {"jogo3_10", "quarto3"},
    {"jogo4_1", "quarto4"}, {"jogo4_2", "quarto4"}, {"jogo4_3", "quarto4"}, {"jogo4_4", "quarto4"},
    {"jogo4_5", "quarto4"}, {"jogo4_6", "quarto4"}, {"jogo4_7", "quarto4"}, {"jogo4_8", "quarto4"},
    {"jogo4_9", "quarto4"}, {"jogo4_10", "quarto4"},
};

}  // namespace

void botaovoltar::onRelease() {
    // Outside a game (a room, the menu) nothing matches and nothing happens.
    for (const Volta& v : kVoltas)
        if (eng::scene::activeName() == v.jogo) eng::scene::load(v.quarto);
}

ENG_BEHAVIOUR(botaovoltar)

static const bool cenasVerificadas = eng::Assets::addSceneLinks("botaovoltar", [] {
    std::vector<std::string> cenas;
    for (const Volta& v : kVoltas) cenas.insert(cenas.end(), {v.jogo, v.quarto});
    return cenas;
}());
