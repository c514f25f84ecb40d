// Whack-a-mole (scene "jogo2_6"): a martian pops up at one of five holes; a tap brings a hammer
// down and sends it down, left alone it goes down after 3 s; half a second later it is up again
// at a random hole with a random look.
#include "rooms/sports/jogo2_6bixo.h"
#include "game_test.h"

#include <set>

using namespace gametest;

namespace {

class Marciano : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo2_6"));
        run.frames(20);
        bixo = run.object("bixo");
    }
    bool emCima() { return animState(bixo).rfind("sobe", 0) == 0; }
    bool descendo() { return animState(bixo).rfind("desce", 0) == 0 || animState(bixo) == "embaixo"; }
    std::vector<eng::GameObject*> martelos() { return run.all("martelo(Clone)"); }
    eng::Vec2 alvo() { return xy(bixo) + eng::Vec2{0, 0.2f}; }

    eng::GameObject* bixo = nullptr;
};

TEST_F(Marciano, SobeNumBuracoAoComecar) {
    EXPECT_TRUE(emCima()) << animState(bixo);
    EXPECT_TRUE(spriteOf(bixo)->visible());
    EXPECT_EQ(imagePath(spriteOf(bixo)), "marte4") << "the first rise keeps the scene's look";
}

TEST_F(Marciano, UmToqueBateOMarteloEOMarcianoSobeDeNovoEmOutroLugar) {
    run.tap(alvo());
    EXPECT_TRUE(descendo()) << animState(bixo);
    EXPECT_EQ(clipPath(soundOf(bixo)), "fx/splash");
    EXPECT_TRUE(soundOf(bixo)->isPlaying());
    ASSERT_EQ(martelos().size(), 1u);
    eng::Vec2 m = xy(martelos()[0]);
    EXPECT_NEAR(m.x, xy(bixo).x + 0.75f, 0.3f);
    run.seconds(0.6);
    EXPECT_TRUE(martelos().empty()) << "the hammer goes after half a second";
    EXPECT_TRUE(emCima()) << animState(bixo);
    EXPECT_TRUE(spriteOf(bixo)->visible());
    std::string olhar = imagePath(spriteOf(bixo));
    EXPECT_TRUE(olhar >= "marte4" && olhar <= "marte8" && olhar.size() == 6) << olhar;
}

// The hammer is a copy of an inactive template: the template never goes, so every hit has one.
TEST_F(Marciano, CadaBatidaTemOSeuMartelo) {
    std::set<std::string> buracos;
    for (int i = 0; i < 12; ++i) {
        run.seconds(0.4);
        ASSERT_TRUE(emCima()) << "hit " << i << ": " << animState(bixo);
        buracos.insert(animState(bixo));
        run.tap(alvo());
        ASSERT_EQ(martelos().size(), 1u) << "hit " << i;
        EXPECT_TRUE(martelos()[0]->activeSelf());
        run.seconds(0.6);
    }
    eng::GameObject* modelo = nullptr;
    for (auto& o : run->objects())
        if (o->name() == "martelo" && o->inScene()) modelo = o.get();
    ASSERT_NE(modelo, nullptr) << "the template is still in the scene";
    EXPECT_FALSE(modelo->activeSelf());
    EXPECT_GE(buracos.size(), 3u) << "twelve rises at random holes";
}

TEST_F(Marciano, ToqueEnquantoDesceNaoBateDeNovo) {
    run.tap(alvo());
    run.tap(alvo());
    EXPECT_EQ(martelos().size(), 1u);
    run.seconds(0.6);
    EXPECT_TRUE(emCima());
}

TEST_F(Marciano, SozinhoDesceDepoisDeTresSegundosComOSomDeFalha) {
    run.seconds(2.5);  // 0.33 s went by in SetUp
    EXPECT_TRUE(emCima());
    run.seconds(0.3);
    EXPECT_TRUE(descendo()) << animState(bixo);
    EXPECT_EQ(clipPath(soundOf(bixo)), "fx/martelo_fail");
    EXPECT_TRUE(soundOf(bixo)->isPlaying());
    EXPECT_TRUE(martelos().empty());
    run.seconds(0.6);
    EXPECT_TRUE(emCima());
}

TEST_F(Marciano, SemOObjetoTempoNuncaDesceSozinho) {
    run.object("tempo")->setActive(false);
    run.seconds(8);
    EXPECT_TRUE(emCima()) << animState(bixo);
}

// A tap just after a miss is a hit; the two "go down" requests must not send the next rise
// straight down again.
TEST_F(Marciano, BatidaLogoDepoisDeUmaFalhaNaoDerrubaASubidaSeguinte) {
    run.seconds(3.1);
    ASSERT_TRUE(descendo());
    run.tap(alvo());
    EXPECT_EQ(martelos().size(), 1u) << "a miss leaves the creature open to a hit";
    run.seconds(1.2);
    EXPECT_TRUE(emCima()) << animState(bixo);
    EXPECT_TRUE(spriteOf(bixo)->visible());
}

}  // namespace
