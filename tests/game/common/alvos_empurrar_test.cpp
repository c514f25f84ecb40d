// The shared rules of rooms/common/alvos.h (targets a dragged piece covers) and
// rooms/common/empurrar.h (a vehicle pushed sideways, facing the finger).
#include "game_test.h"
#include "rooms/common/alvos.h"
#include "rooms/common/empurrar.h"

using namespace gametest;

namespace {

class Comuns : public GameTest {
protected:
    void SetUp() override {
        run.addCamera();
        ASSERT_TRUE(run.add(R"({"objects": [
            {"name": "a", "position": [-1, 0, 0]}, {"name": "b", "position": [1, 0, 0]}, {"name": "c", "position": [3, 0, 0]},
            {"name": "carro", "position": [0, -2, 0], "components": [{"type": "SpriteRenderer"}]}]})").empty());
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

TEST_F(Comuns, OVeiculoOlhaParaODedo) {
    eng::SpriteRenderer* sr = spriteOf(run.object("carro"));
    const struct {
        float proprio, ponteiro;
        bool antes, depois;
    } casos[] = {{0, 1, true, false}, {0, -1, false, true}, {0, 0, true, true}, {0, 0, false, false}};
    for (const auto& c : casos) {
        sr->flipX = c.antes;
        empurrar::virar(*sr, c.proprio, c.ponteiro);
        EXPECT_EQ(sr->flipX, c.depois) << c.proprio << " -> " << c.ponteiro;
    }
}

// Sideways only, and only past the threshold from the press; y never changes, z becomes 0.
TEST_F(Comuns, OVeiculoSoSegueDeLadoDepoisDoLimite) {
    eng::GameObject* carro = run.object("carro");
    carro->transform().setPosition({0, -2, 0.5f});
    run.press({0, -2});
    arrasto::Gesto gesto;
    gesto.apertar();
    run->input().pointerMove(screenOf({0.05f, 1}));
    run.frames(1);
    EXPECT_FALSE(empurrar::passo(*spriteOf(carro), carro->transform(), gesto, 0.1f));
    EXPECT_NEAR(xy(carro).x, 0, 1e-6);
    run->input().pointerMove(screenOf({-1.5f, 1}));
    run.frames(1);
    EXPECT_TRUE(empurrar::passo(*spriteOf(carro), carro->transform(), gesto, 0.1f));
    EXPECT_NEAR(carro->transform().position().x, -1.5f, 1e-4);
    EXPECT_EQ(carro->transform().position().y, -2);
    EXPECT_EQ(carro->transform().position().z, 0);
    EXPECT_TRUE(spriteOf(carro)->flipX);
    run.release();
}

}  // namespace
