// The toy assembly puzzle (scene "jogo1_1"), played on the real scene: pieces dragged onto the
// free place of a column snap there; anywhere else they go back; a covered piece stays put.
#include <algorithm>
#include <random>
#include <set>

#include "rooms/toys/jogo1_drag.h"
#include "game_test.h"

using namespace gametest;

namespace {

class Montagem : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo1_1"));
        run.frames(2);
        pecas = run.all("peca");
        ASSERT_EQ(pecas.size(), 30u);
    }
    eng::Vec2 lugar(const std::string& nome) {
        eng::GameObject* g = run.find(nome);
        EXPECT_NE(g, nullptr) << nome;
        return g ? xy(g) : eng::Vec2{};
    }
    bool ligado(const std::string& nome) {
        eng::GameObject* g = run.find(nome);
        return g && g->getComponent<eng::BoxCollider2D>()->enabled();
    }
    jogo1_drag* d(eng::GameObject* p) { return p->getComponent<jogo1_drag>(); }
    void levar(eng::GameObject* p, eng::Vec2 para) { run.drag(xy(p), para); }
    static void perto(eng::Vec2 a, eng::Vec2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3);
        EXPECT_NEAR(a.y, b.y, 1e-3);
    }

    std::vector<eng::GameObject*> pecas;
};

TEST_F(Montagem, ComecaComOPrimeiroNivelDeCadaColunaLivre) {
    for (int k = 1; k <= 30; ++k) {
        const auto& l = jogo1_drag::lugares[k - 1];
        eng::GameObject* g = run.find(l.nome);
        ASSERT_NE(g, nullptr) << l.nome;
        EXPECT_EQ(ligado(l.nome), (k - 1) % 5 == 0) << l.nome;
        eng::Vec3 local = g->transform().localPosition();
        EXPECT_FLOAT_EQ(local.x, l.x) << l.nome;
        EXPECT_FLOAT_EQ(local.y, l.y) << l.nome;
        EXPECT_EQ(g->transform().parent(), &run.object("brinquedo1")->transform());
    }
    for (auto* p : pecas) EXPECT_TRUE(d(p)->mover);
}

TEST_F(Montagem, PecaSoltaEncaixaNoLugarLivreEAbreOdeCima) {
    eng::GameObject* p = pecas[0];
    levar(p, lugar("lugar4"));
    EXPECT_EQ(p->name(), "peca16");
    EXPECT_EQ(p->transform().parent(), &run.object("brinquedo1")->transform());
    eng::Vec3 local = p->transform().localPosition();
    EXPECT_FLOAT_EQ(local.x, -2.59f);
    EXPECT_FLOAT_EQ(local.y, 0.76f);
    EXPECT_EQ(spriteOf(p)->sortingOrder, 19);
    EXPECT_TRUE(soundOf(run.object("somencaixe"))->isPlaying());
    EXPECT_FALSE(ligado("lugar4"));
    EXPECT_TRUE(ligado("lugar4_2"));
    for (const char* n : {"lugar4_3", "lugar4_4", "lugar4_5"}) EXPECT_FALSE(ligado(n)) << n;
}

TEST_F(Montagem, PecaSoltaLongeDeTudoVoltaParaOndeEstava) {
    eng::GameObject* p = pecas[7];
    eng::Vec2 inicio = xy(p);
    int camada = spriteOf(p)->sortingOrder;
    levar(p, {-6.5f, 2.5f});
    perto(xy(p), inicio);
    EXPECT_EQ(spriteOf(p)->sortingOrder, camada);
    EXPECT_EQ(p->name(), "peca");
    EXPECT_TRUE(soundOf(run.object("somvoltar"))->isPlaying());
    EXPECT_FALSE(soundOf(run.object("somencaixe"))->isPlaying());
}

TEST_F(Montagem, PecaCobertaNaoSaiDoLugarNemPulaParaOutraColuna) {
    eng::GameObject* a = pecas[0];
    eng::GameObject* b = pecas[1];
    eng::GameObject* c = pecas[2];
    levar(a, lugar("lugar1"));
    levar(b, lugar("lugar1_2"));
    levar(c, lugar("lugar1_3"));
    levar(pecas[3], lugar("lugar5"));
    levar(pecas[4], lugar("lugar5_2"));
    ASSERT_EQ(b->name(), "peca2");
    ASSERT_EQ(pecas[4]->name(), "peca22");
    EXPECT_FALSE(d(b)->mover);
    // Seen from the front, "peca2" stands where the free third place of column 5 is.
    eng::Vec2 antes = xy(b);
    run.drag(antes, {5, -3});
    perto(xy(b), antes);
    EXPECT_EQ(b->name(), "peca2");
    EXPECT_EQ(c->name(), "peca3");
    EXPECT_TRUE(ligado("lugar5_3"));
    EXPECT_TRUE(ligado("lugar1_4"));
}

TEST_F(Montagem, PecaDeCimaQueVoltaDestravaADeBaixo) {
    eng::GameObject* a = pecas[0];
    eng::GameObject* b = pecas[1];
    eng::Vec2 inicioB = xy(b);
    levar(a, lugar("lugar1"));
    levar(b, lugar("lugar1_2"));
    levar(b, {-6.5f, 2.5f});
    EXPECT_EQ(b->name(), "peca");
    EXPECT_EQ(b->transform().parent(), nullptr);
    perto(xy(b), inicioB);
    EXPECT_TRUE(d(a)->mover);
    EXPECT_TRUE(ligado("lugar1_2"));
    EXPECT_FALSE(ligado("lugar1_3"));
    // The piece below may be lifted again.
    levar(a, lugar("lugar2"));
    EXPECT_EQ(a->name(), "peca6");
    EXPECT_TRUE(ligado("lugar1"));
}

TEST_F(Montagem, TopoLevadoParaOutraColunaLiberaOLugarEDestravaADeBaixo) {
    eng::GameObject* a = pecas[0];
    eng::GameObject* b = pecas[1];
    levar(a, lugar("lugar1"));
    levar(b, lugar("lugar1_2"));
    levar(b, lugar("lugar2"));
    EXPECT_EQ(b->name(), "peca6");
    EXPECT_EQ(spriteOf(b)->sortingOrder, 8);
    EXPECT_TRUE(ligado("lugar1_2"));
    EXPECT_FALSE(ligado("lugar2"));
    EXPECT_TRUE(ligado("lugar2_2"));
    EXPECT_TRUE(d(a)->mover);
    levar(a, lugar("lugar3"));
    EXPECT_EQ(a->name(), "peca11");
}

TEST_F(Montagem, ToqueCurtoNaoMexeNaPecaEGuardaOTempo) {
    eng::GameObject* a = pecas[0];
    levar(a, lugar("lugar1"));
    eng::Vec2 onde = xy(a);
    // Two drag frames: 0.033 s, too short to lift it.
    run.press(onde);
    run.frames(2);
    run.release();
    perto(xy(a), onde);
    EXPECT_EQ(a->name(), "peca1");
    EXPECT_EQ(spriteOf(a)->sortingOrder, 3);
    EXPECT_TRUE(ligado("lugar1_2"));
    // The time carried over: the next press lifts it after two more drag frames, not four.
    run.press(onde);
    run.move({onde.x + 1.5f, onde.y + 1.5f}, 2);
    perto(xy(a), {onde.x + 1.5f, onde.y + 1.5f});
    EXPECT_EQ(spriteOf(a)->sortingOrder, 100);
    run.release();
}

TEST_F(Montagem, TopoSeguradoSemMexerVoltaParaOComeco) {
    eng::GameObject* a = pecas[3];
    eng::Vec2 inicio = xy(a);
    levar(a, lugar("lugar5"));
    ASSERT_EQ(a->name(), "peca21");
    run.press(xy(a));
    run.frames(10);
    run.release();
    EXPECT_EQ(a->name(), "peca");
    perto(xy(a), inicio);
    EXPECT_TRUE(ligado("lugar5"));
    EXPECT_FALSE(ligado("lugar5_2"));
}

TEST_F(Montagem, EmCimaDeDoisLugaresLivresGanhaOPrimeiroDaTabela) {
    eng::Vec2 l1 = lugar("lugar1"), l4 = lugar("lugar4");
    eng::GameObject* p = pecas[4];
    levar(p, (l1 + l4) * 0.5f);
    EXPECT_EQ(p->name(), "peca1");
    EXPECT_TRUE(ligado("lugar4"));
}

// A child builds the whole toy, column after column, bottom to top.
TEST_F(Montagem, OBrinquedoInteiroMontado) {
    for (int k = 1; k <= 30; ++k) {
        const auto& l = jogo1_drag::lugares[k - 1];
        levar(pecas[static_cast<std::size_t>(k - 1)], lugar(l.nome));
        ASSERT_EQ(pecas[static_cast<std::size_t>(k - 1)]->name(), "peca" + std::to_string(k)) << l.nome;
        if (k % 5 == 0) {
            for (int j = k - 4; j <= k; ++j) EXPECT_FALSE(ligado(jogo1_drag::lugares[j - 1].nome));
        }
    }
    run.frames(3);  // the last piece's overlap with the one below it
    std::set<int> camadas;
    for (int k = 1; k <= 30; ++k) {
        eng::GameObject* p = pecas[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(spriteOf(p)->sortingOrder, jogo1_drag::lugares[k - 1].camada);
        camadas.insert(spriteOf(p)->sortingOrder);
        EXPECT_EQ(d(p)->mover, k % 5 == 0) << "only the top of each column can be lifted: peca" << k;
    }
    EXPECT_EQ(camadas.size(), 30u);
    EXPECT_EQ(camadas.count(18), 0u);
    // Every place of the finished toy is taken; the top of a column can still come off.
    for (const auto& l : jogo1_drag::lugares) EXPECT_FALSE(ligado(l.nome)) << l.nome;
    levar(pecas[29], {-6.5f, 2.5f});
    EXPECT_EQ(pecas[29]->name(), "peca");
    EXPECT_TRUE(ligado("lugar6_5"));
    EXPECT_TRUE(d(pecas[28])->mover);
}

TEST(MontagemNomes, NumeroDaPecaSoReconheceOsTrintaNomes) {
    struct Caso {
        const char* nome;
        int k;
    } casos[] = {{"peca", 0},   {"peca1", 1},  {"peca30", 30}, {"peca31", 0}, {"peca0", 0},
                 {"peca01", 0}, {"pecax", 0},  {"lugar1", 0},  {"peca100", 0}, {"Peca5", 0}};
    for (const auto& c : casos) EXPECT_EQ(jogo1_drag::numeroDaPeca(c.nome), c.k) << c.nome;
}

// Every column of the toy holds its pieces from level 1 up, with exactly the place above them open.
class Colunas : public Montagem {
protected:
    eng::Vec2 lugarNo(int k) { return xy(run.object(jogo1_drag::lugares[k - 1].nome)); }
    bool aberto(int k) {
        return run.object(jogo1_drag::lugares[k - 1].nome)->getComponent<eng::BoxCollider2D>()->enabled();
    }
    eng::GameObject* peca(int k) { return run.find("peca" + std::to_string(k)); }
    int altura(int g) {
        int a = 0;
        while (a < 5 && peca(5 * (g - 1) + a + 1)) ++a;
        return a;
    }
    void colunasInteiras() {
        for (int g = 1; g <= 6; ++g) {
            int a = altura(g);
            for (int s = a + 1; s <= 5; ++s)
                EXPECT_EQ(peca(5 * (g - 1) + s), nullptr)
                    << "column " << g << " has a piece at level " << s << " over an empty level " << a + 1;
            for (int s = 1; s <= 5; ++s) EXPECT_EQ(aberto(5 * (g - 1) + s), s == a + 1) << "column " << g << " level " << s;
        }
    }
};

// The top piece moved to the next column still overlaps the piece it stood on, under its new
// name; the piece below must still know it is free, or its own column opens twice.
TEST_F(Colunas, TheBottomPieceLiftedAfterItsTopPieceWentElsewhereKeepsItsColumnWhole) {
    run.drag(xy(pecas[0]), lugarNo(1));
    run.drag(xy(pecas[1]), lugarNo(2));
    ASSERT_EQ(pecas[1]->name(), "peca2");
    run.drag(xy(pecas[1]), lugarNo(6));
    ASSERT_EQ(pecas[1]->name(), "peca6");
    colunasInteiras();
    run.drag(xy(pecas[0]), lugarNo(2));  // the bottom piece, let go on its own column
    colunasInteiras();
    EXPECT_NE(pecas[0]->name(), "peca2");
}

// A child's random play: the top piece of a column or any piece, dragged onto a column's free
// place, onto the place just above it, or away from the toy; every column stays whole.
TEST_F(Colunas, RandomPlayKeepsEveryColumnWhole) {
    std::mt19937 rng(7);
    for (int jogada = 0; jogada < 80; ++jogada) {
        std::vector<eng::GameObject*> moveis;
        for (int g = 1; g <= 6; ++g)
            if (int a = altura(g)) moveis.push_back(peca(5 * (g - 1) + a));
        for (int i = 0; i < 3; ++i) moveis.push_back(pecas[rng() % pecas.size()]);
        eng::GameObject* p = moveis[rng() % moveis.size()];
        int g = 1 + static_cast<int>(rng() % 6);
        int nivel = std::min(altura(g) + 1 + static_cast<int>(rng() % 2), 5);
        eng::Vec2 para = rng() % 8 == 0 ? eng::Vec2{-6.5f, 2.5f} : lugarNo(5 * (g - 1) + nivel);
        SCOPED_TRACE("move " + std::to_string(jogada) + ": " + p->name());
        run.drag(xy(p), para, 4, 3);
        colunasInteiras();
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
