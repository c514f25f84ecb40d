// The shared rules of rooms/common/alvos.h (targets a dragged piece covers) and
// rooms/common/empurrar.h (a vehicle pushed sideways, facing the finger), the latter also played
// in each game whose vehicles are pushed.
#include "game_test.h"
#include "rooms/common/alvos.h"

using namespace gametest;

namespace {

class Comuns : public GameTest {
protected:
    void SetUp() override {
        run.addCamera();
        ASSERT_TRUE(run.add(R"({"objects": [
            {"name": "a", "position": [-1, 0, 0]}, {"name": "b", "position": [1, 0, 0]}, {"name": "c", "position": [3, 0, 0]}]})").empty());
        run.frames(1);
    }
};

// Entered a, b, c; the last one still covered is the one that counts, whatever order they leave.
TEST_F(Comuns, OUltimoAlvoAindaCobertoVale) {
    eng::GameObject *a = run.object("a"), *b = run.object("b"), *c = run.object("c");
    alvos::Alvos alvos;
    EXPECT_EQ(alvos.ultimo(), nullptr);
    alvos.entrou(*a);
    alvos.entrou(*b);
    alvos.entrou(*c);
    EXPECT_EQ(alvos.ultimo(), c);
    alvos.saiu(*b);
    EXPECT_EQ(alvos.ultimo(), c);
    alvos.saiu(*c);
    EXPECT_EQ(alvos.ultimo(), a);
    alvos.entrou(*a);  // entered again: counted once
    alvos.saiu(*a);
    EXPECT_EQ(alvos.ultimo(), nullptr);
    // A target that goes away (hidden, or destroyed) no longer counts.
    alvos.entrou(*a);
    alvos.entrou(*b);
    b->setActive(false);
    EXPECT_EQ(alvos.ultimo(), a);
    eng::scene::destroy(a);
    run.frames(1);
    EXPECT_EQ(alvos.ultimo(), nullptr);
}

// In every game of pushed vehicles: within 0.1 of the press point's x the vehicle waits (turned
// to the finger all the same); past it, to either side, it follows the finger's x only, keeping
// its road's y; it faces the way the finger is, keeps its facing while the finger rests over it,
// and back within 0.1 of the press point (not of the vehicle) it waits again where it is. The
// vehicles are played rather than the rule called, so each game's wiring is covered too.
TEST(EmpurrarNosJogos, SoDeLadoDepoisDoLimiteOlhandoParaODedo) {
    const std::pair<const char*, const char*> veiculos[] = {
        {"jogo4_3", "carro1"}, {"jogo4_3", "carro3"}, {"jogo4_7", "carro2"}, {"jogo4_7", "carro3"}};
    for (const auto& [cena, nome] : veiculos) {
        SCOPED_TRACE(std::string(cena) + " " + nome);
        AppRun run;
        ASSERT_TRUE(run.load(cena));
        run.frames(2);
        eng::GameObject* v = run.object(nome);
        const eng::Vec2 de = xy(v);
        v->transform().setPosition({de.x, de.y, 0.5f});
        run.press(de);
        run.move(de + eng::Vec2{0.08f, 1.5f}, 2);
        EXPECT_NEAR(xy(v).x, de.x, 1e-5) << "within the dead zone";
        EXPECT_NEAR(xy(v).y, de.y, 1e-5);
        EXPECT_FALSE(spriteOf(v)->flipX) << "it turns to the finger even before it moves";
        run.move(de + eng::Vec2{-0.09f, -0.5f}, 2);
        EXPECT_NEAR(xy(v).x, de.x, 1e-5) << "within it on the other side";
        EXPECT_TRUE(spriteOf(v)->flipX);
        run.move(de + eng::Vec2{2, 1.5f}, 4);
        EXPECT_NEAR(xy(v).x, de.x + 2, 1e-3);
        EXPECT_NEAR(xy(v).y, de.y, 1e-5) << "it stays on its road";
        EXPECT_EQ(v->transform().position().z, 0) << "on the table";
        EXPECT_FALSE(spriteOf(v)->flipX) << "facing right, the way it goes";
        run.frames(5);
        EXPECT_FALSE(spriteOf(v)->flipX) << "the finger at rest over it: it keeps its facing";
        run.move(de + eng::Vec2{-1, -0.4f}, 4);
        EXPECT_NEAR(xy(v).x, de.x - 1, 1e-3);
        EXPECT_NEAR(xy(v).y, de.y, 1e-5);
        EXPECT_TRUE(spriteOf(v)->flipX) << "facing left";
        run.frames(5);
        EXPECT_TRUE(spriteOf(v)->flipX) << "at rest it keeps this facing too";
        run.move(de + eng::Vec2{0.05f, 0}, 1);
        EXPECT_NEAR(xy(v).x, de.x - 1, 1e-3) << "back within 0.1 of the press, it waits where it is";
        run.release();
        run.frames(3);
        EXPECT_NEAR(xy(v).x, de.x - 1, 1e-3) << "let go, it stays";
        EXPECT_NEAR(xy(v).y, de.y, 1e-5);
    }
}

}  // namespace
