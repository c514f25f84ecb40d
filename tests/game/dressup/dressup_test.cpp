// What the dress-up room's games share: the pictures, sounds and templates their code loads by
// path while it plays (the content check cannot see these, so a renamed file would only show up
// as a silent boat or a doll without a face), and the toys that stay where they are let go,
// kept out of the shell's button corners.
#include "game_test.h"
#include "cantos_test.h"

using namespace gametest;

namespace {

TEST(ConteudoDoQuarto4, TudoQueOCodigoCarregaExiste) {
    AppRun run;
    for (const char* s : {"fx/bar1", "fx/bar2", "fx/bar3", "fx/policia", "fx/bombeiro", "fx/ambulancia", "fx/mot1", "fx/mot2",
                          "fx/mot3"}) {
        std::string erro;
        const eng::AudioClip* c = run->assets().clip(s, erro);
        ASSERT_NE(c, nullptr) << s << ": " << erro;
        EXPECT_GT(c->length(), 0.5) << s;
    }
    std::vector<std::string> imagens = {"jogo4_5rosto1", "jogo4_5rosto2", "boneca_s1", "boneca_topo1", "boneca_topo2"};
    for (int i = 1; i <= 10; ++i) imagens.push_back("boneca_maquiagem" + num(i));
    for (int i = 1; i <= 5; ++i) imagens.push_back("boneca_b" + num(i));
    for (int i = 1; i <= 11; ++i) imagens.push_back("boneca_brinco" + num(i));
    for (const char* r : {"camisa", "calca", "vestido", "sapato"})
        for (int i = 1; i <= 3; ++i) imagens.push_back(std::string("troca_") + r + num(i));
    for (const auto& s : imagens) {
        std::string erro;
        EXPECT_NE(run->assets().sprite(s, erro), nullptr) << s << ": " << erro;
    }
    for (int i = 1; i <= 8; ++i) {
        std::vector<std::string> erros;
        const eng::GameObject* t = run->assets().objectTemplate("soldadinho" + num(i), erros);
        ASSERT_NE(t, nullptr) << (erros.empty() ? "" : erros.front());
        EXPECT_NE(t->getComponent<eng::Collider2D>(), nullptr) << "soldadinho" << i;
    }
}

// Each vehicle and boat sounds like itself: no two clips of a game are the same.
TEST(ConteudoDoQuarto4, CadaVeiculoComSeuSom) {
    AppRun run;
    const std::vector<std::vector<const char*>> jogos = {
        {"fx/bar1", "fx/bar2", "fx/bar3"}, {"fx/policia", "fx/bombeiro", "fx/ambulancia"}, {"fx/mot1", "fx/mot2", "fx/mot3"}};
    for (const auto& sons : jogos)
        for (std::size_t i = 0; i < sons.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(run->assets().clip(sons[i])->samples, run->assets().clip(sons[j])->samples) << sons[i] << " = " << sons[j];
}

// Toys that stay where they are let go, dragged into each button corner on every screen.
TEST(Quarto4Cantos, UmBrinquedoSoltoNumCantoVoltaParaOAberto) {
    soltarNosCantos({{"jogo4_1", {"barco1", "barco3"}}, {"jogo4_10", {"cama", "gato"}}});
}

// A soldier put down under the banner is nudged out too (the back corner lies past the edge
// where soldiers are thrown away).
TEST(Quarto4Cantos, UmSoldadoSoltoSobOAnuncioSaiDeLa) {
    for (const Screen& tela : kScreens) {
        SCOPED_TRACE(tela.name());
        AppRun run;
        ASSERT_TRUE(run.openOn(tela, "jogo4_2"));
        eng::GameObject* s = run.object("soldadinho2_1");
        run.drag(xy(s), {3, cantoDaTela(1, 1).y}, 20, 4);
        run.frames(2);
        std::string onde;
        EXPECT_FALSE(numCanto(*s, onde)) << "the soldier lies in a corner: " << onde;
    }
}

}  // namespace
