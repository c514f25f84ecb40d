// The throw the ball games share (rooms/common/arremesso.h): the release's two pushes, the push
// while rolling, the vertical speed brought back within its limit, the shrinking with a floor;
// and the side of the throw in every game that throws, played as a child does.
#include "game_test.h"
#include "rooms/common/arremesso.h"

using namespace gametest;

namespace {

class Arremesso : public GameTest {
protected:
    void SetUp() override {
        run.addCamera();
        ASSERT_TRUE(run.add(R"({"objects": [{"name": "bola", "position": [3, -2, 0],
            "components": [{"type": "Rigidbody2D", "gravityScale": 0, "mass": 2},
                           {"type": "CircleCollider2D", "radius": 0.5}]}]})").empty());
        run.frames(1);
        bola = run.object("bola");
        rb = bola->getComponent<eng::Rigidbody2D>();
    }
    eng::GameObject* bola = nullptr;
    eng::Rigidbody2D* rb = nullptr;
};

// The pushes act in the next step as force / mass x 0.02; the side one follows the pointer's x
// in the world, not its place relative to the ball.
TEST_F(Arremesso, OsDoisEmpurroesDaSoltura) {
    run->input().pointerDown(screenOf({-1, 0}));
    run.frames(1);
    EXPECT_NEAR(arremesso::lancar(*rb, bola->transform(), 20), -1, 1e-4);
    run.frames(1);
    EXPECT_NEAR(rb->velocity().x, -1 * 150 / 2.f * 0.02f, 1e-3);
    EXPECT_NEAR(rb->velocity().y, 20 * 10 / 2.f * 0.02f, 1e-3);
}

TEST_F(Arremesso, EmpurraSoAbaixoDoLimite) {
    rb->setVelocity({0, 2.9f});
    arremesso::empurrar(*rb, bola->transform(), 10, 3);
    run.frames(1);
    EXPECT_NEAR(rb->velocity().y, 2.9f + 10 * 5 / 2.f * 0.02f, 1e-3);
    rb->setVelocity({0, 3.1f});
    arremesso::empurrar(*rb, bola->transform(), 10, 3);
    run.frames(1);
    EXPECT_NEAR(rb->velocity().y, 3.1f, 1e-3);
}

// A fast rise is braked by 0.5, a fast fall sped up by 0.5; in between nothing changes.
TEST_F(Arremesso, AjusteVertical) {
    struct Caso {
        float antes, depois;
    } casos[] = {{5, 4.5f}, {3, 3}, {0, 0}, {-3, -3}, {-5, -5.5f}};
    for (const Caso& c : casos) {
        rb->setVelocity({1, c.antes});
        arremesso::ajustarVertical(*rb, 3);
        EXPECT_FLOAT_EQ(rb->velocity().y, c.depois) << c.antes;
        EXPECT_FLOAT_EQ(rb->velocity().x, 1);
    }
}

TEST_F(Arremesso, EncolheAteOPiso) {
    for (int i = 0; i < 300; ++i) arremesso::encolher(bola->transform(), 0.03f, 0.4f);
    float s = bola->transform().localScale().x;
    EXPECT_LE(s, 0.4f);
    EXPECT_GT(s, 0.36f) << "it stops at the first step at or under the floor";
    EXPECT_EQ(bola->transform().localScale().z, 1);
}

// In every ball game the side push is the finger's world x at the release (150 per unit, acting
// as force / mass x 0.02): left of the world's middle left, right of it right, on the middle
// straight on, wherever the ball stands. Every throw also sends the ball up its way.
TEST(ArremessoNosJogos, OLadoEODoDedoNoMundo) {
    struct Jogo {
        const char* cena;
        float soltaY;     // the height the finger is let go at
        float subida;     // the least speed up the screen the throw gives
        const char* som;  // the clip the ball sounds as it goes, "" for none to check here
    };
    const Jogo jogos[] = {
        {"jogo2_1", -3.5f, 2, ""},  // bowling's release sound and picture are its own test
        {"jogo2_2", -3, 5, ""},
        {"jogo2_4", -3, 5, "fx/chute"},
    };
    struct Caso {
        float solta, bolaDeLado;  // where the finger is let go; how far the ball was moved aside first
    };
    const Caso casos[] = {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {1.5f, 0}, {0, 1.5f}, {-0.5f, 1.5f}};
    for (const Jogo& j : jogos)
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(j.cena) + ": let go at " + std::to_string(c.solta) + ", ball moved " +
                         std::to_string(c.bolaDeLado));
            AppRun run;
            ASSERT_TRUE(run.load(j.cena));
            run.frames(2);
            eng::GameObject* b = run.object("bola");
            eng::Vec3 p = b->transform().position();
            b->transform().setPosition({p.x + c.bolaDeLado, p.y, p.z});
            run.frames(1);
            run.press(xy(b));
            run.move({c.solta, j.soltaY}, 3);
            run.release();
            run.frames(1);
            auto* rb = b->getComponent<eng::Rigidbody2D>();
            EXPECT_NEAR(rb->velocity().x, c.solta * 150 / rb->mass() * 0.02f, 1e-3);
            if (c.solta == 0) {
                EXPECT_FLOAT_EQ(rb->velocity().x, 0) << "on the middle: no push at all";
            }
            EXPECT_GT(rb->velocity().y, j.subida);
            if (*j.som) {
                EXPECT_EQ(clipPath(soundOf(b)), j.som);
                EXPECT_TRUE(soundOf(b)->isPlaying());
            }
        }
}

}  // namespace
