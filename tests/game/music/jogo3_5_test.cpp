// The shape sorter (scene "jogo3_5"): six pieces dragged onto their places on the board.
#include "cantos_test.h"
#include "game_test.h"
#include "musica_teste.h"
#include "rooms/music/jogo3_drag.h"

using namespace gametest;

namespace {

struct Forma {
    const char* peca;
    const char* alvo;
    eng::Vec2 lugar;
};
const Forma kFormas[] = {
    {"quadrado", "quadfinal", {-4.45f, 0.3f}},   {"triangulo", "tringfinal", {-4.79f, 1.67f}},
    {"retangulo", "retangfinal", {-4.36f, -1.29f}}, {"circulo", "circufinal", {-3.84f, -3.24f}},
    {"oval", "ovalfinal", {-5.57f, 2.38f}},        {"hexagono", "hexafinal", {-6.45f, -2.48f}},
};

float alfa(const eng::GameObject* g) { return spriteOf(g)->color.a; }

class Formas : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo3_5"));
        run.frames(30);  // the pieces settle on the floor
    }
    // Picks the piece up where it lies and carries it to `para`, holding it there a moment.
    void levar(const char* peca, eng::Vec2 para) {
        eng::GameObject* p = run.object(peca);
        run.press(xy(p));
        run.move(para, 15);
        run.frames(4);
    }
    bool parada(const eng::GameObject* p) {
        eng::Rigidbody2D* rb = p->getComponent<eng::Rigidbody2D>();
        return std::abs(rb->velocity().x) + std::abs(rb->velocity().y) < 0.05f;
    }
};

TEST_F(Formas, CadaPecaEncaixaNoSeuLugar) {
    for (const Forma& f : kFormas) {
        SCOPED_TRACE(f.peca);
        eng::GameObject* p = run.object(f.peca);
        eng::GameObject* alvo = run.object(f.alvo);
        ContaToques ouvido(run);
        levar(f.peca, f.lugar + eng::Vec2{0.1f, -0.1f});
        EXPECT_EQ(alfa(alvo), 0.f) << "the target hides while its piece is carried";
        run.release();
        run.frames(30);
        EXPECT_EQ(ouvido.vezes("fx/encaixe_forma"), 1);
        EXPECT_NEAR(xy(p).x, f.lugar.x, 1e-3);
        EXPECT_NEAR(xy(p).y, f.lugar.y, 1e-3);
        EXPECT_EQ(alfa(p), 0.f);
        EXPECT_EQ(alfa(alvo), 1.f);
        EXPECT_FALSE(alvo->getComponent<eng::PolygonCollider2D>()->enabled());
    }
}

// Let go over another piece's place, or carried across its own and out again, a piece falls
// back to the floor, where a child can pick it up again.
TEST_F(Formas, SoltaForaDoLugarCaiDeVolta) {
    struct Caso {
        const char* nome;
        const char* peca;
        std::vector<eng::Vec2> caminho;
    };
    const Caso casos[] = {
        {"the triangle on the square's place", "triangulo", {{-4.45f, 0.3f}}},
        {"the circle across its place and out", "circulo", {{-3.84f, -3.1f}, {0.5f, 1.5f}}},
        {"the oval let go in the sky", "oval", {{2.0f, 2.5f}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        eng::GameObject* p = run.object(c.peca);
        run.press(xy(p));
        for (eng::Vec2 ponto : c.caminho) {
            run.move(ponto, 12);
            run.frames(3);
        }
        ContaToques ouvido(run);
        run.release();
        run.frames(150);
        EXPECT_EQ(ouvido.vezes("fx/encaixe_forma"), 0);
        EXPECT_GT(ouvido.vezes("fx/queda"), 0) << "it lands with a thud";
        EXPECT_LT(xy(p).y, -2.4f) << "back on the floor, or on a piece lying there";
        EXPECT_TRUE(parada(p));
        EXPECT_GT(alfa(p), 0.9f);
    }
}

// A piece let go past the right wall is put inside it, not under the next-game arrow.
TEST_F(Formas, UmaPecaSoltaAlemDaParedeFicaAoAlcance) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name());
        run.setScreen(s);
        eng::GameObject* p = run.object("hexagono");
        run.press(xy(p));
        run.move({8.5f, -2.5f}, 10);
        run.release();
        run.frames(120);
        EXPECT_LT(xy(p).x, 7.0f);
        EXPECT_LT(xy(p).y, -3.2f);
    }
}

TEST_F(Formas, UmaPecaEncaixadaPodeSairDeNovo) {
    eng::GameObject* p = run.object("quadrado");
    eng::GameObject* alvo = run.object("quadfinal");
    levar("quadrado", {-4.45f, 0.3f});
    run.release();
    run.frames(5);
    ASSERT_EQ(alfa(alvo), 1.f);
    // Dragged out of its place: visible again, the place hidden, and out of it, no fit.
    run.press({-4.45f, 0.3f});
    run.move({1.0f, 1.0f}, 12);
    EXPECT_EQ(alfa(p), 1.f);
    EXPECT_EQ(alfa(alvo), 0.f);
    run.release();
    run.frames(120);
    EXPECT_LT(xy(p).y, -2.4f);
    // And back into it.
    levar("quadrado", {-4.45f, 0.3f});
    run.release();
    run.frames(5);
    EXPECT_NEAR(xy(p).x, -4.45f, 1e-3);
}

// A piece falling onto a parked one does not push it off its place.
TEST_F(Formas, UmaPecaQueCaiNaoTiraAOutraDoLugar) {
    eng::GameObject* q = run.object("quadrado");
    levar("quadrado", {-4.45f, 0.3f});
    run.release();
    run.frames(5);
    levar("hexagono", {-4.3f, 2.9f});
    run.release();
    run.frames(120);
    EXPECT_NEAR(xy(q).x, -4.45f, 1e-3);
    EXPECT_NEAR(xy(q).y, 0.3f, 1e-3);
}

// A piece that falls onto its own place and lies there has not been put in: a tap on it
// leaves it lying where it is, and carried elsewhere it falls again.
TEST_F(Formas, CairNoProprioLugarNaoContaComoEncaixe) {
    eng::GameObject* c = run.object("circulo");
    // Carry it once so its place feels pieces, then drop it just above its place.
    levar("circulo", {-3.84f, -1.9f});
    run.release();
    run.frames(120);
    ASSERT_LT(xy(c).y, -3.2f);
    eng::Vec2 caido = xy(c);
    ContaToques ouvido(run);
    run.tap(caido);
    run.frames(30);
    EXPECT_EQ(ouvido.vezes("fx/encaixe_forma"), 0);
    EXPECT_NEAR(xy(c).y, caido.y, 0.05f);
    EXPECT_GT(alfa(c), 0.9f);
    run.press(xy(c));
    run.move({2.0f, 0.0f}, 10);
    run.release();
    run.frames(120);
    EXPECT_EQ(ouvido.vezes("fx/encaixe_forma"), 0);
    EXPECT_LT(xy(c).y, -2.4f);
}

TEST_F(Formas, OSorrisoMostraOQuadradoNoLugar) {
    eng::GameObject* s = run.object("sorriso");
    EXPECT_EQ(alfa(s), 0.f);
    levar("quadrado", {-4.45f, 0.3f});
    run.release();
    run.frames(2);
    EXPECT_EQ(alfa(s), 1.f);
    // Another piece carried while the square is in: the smile stays.
    levar("oval", {1.0f, 1.0f});
    EXPECT_EQ(alfa(s), 1.f);
    run.release();
    // The square carried away hides it.
    run.press({-4.45f, 0.3f});
    run.move({1.0f, 0.5f}, 10);
    EXPECT_EQ(alfa(s), 0.f);
    run.release();
}

// The square fitted on one visit does not fit anywhere on the next.
TEST(FormasVisitas, OQuadradoDaVisitaAnteriorNaoEncaixaEmQualquerLugar) {
    AppRun run;
    ASSERT_TRUE(run.load("jogo3_5"));
    run.frames(30);
    run.press(xy(run.object("quadrado")));
    run.move({-4.45f, 0.3f}, 12);
    run.frames(3);
    run.release();
    ASSERT_TRUE(jogo3_drag::quadrado);
    ASSERT_TRUE(run.load("quarto3"));
    run.frames(2);
    ASSERT_TRUE(run.load("jogo3_5"));
    run.frames(30);
    eng::GameObject* q = run.object("quadrado");
    run.press(xy(q));
    run.move({2.0f, 1.0f}, 10);
    run.release();
    run.frames(120);
    EXPECT_LT(xy(q).y, -2.4f) << "it falls";
    EXPECT_GT(alfa(q), 0.9f);
}

// Two hands at once: the first finger carries each piece to its place while the other hand
// pats the board; the resting finger neither takes the piece nor stops the fit.
TEST_F(Formas, UmaCriancaEncaixaTudo) {
    for (const Forma& f : kFormas) {
        SCOPED_TRACE(f.peca);
        eng::Vec2 de = xy(run.object(f.peca));
        run.fingerDown(0, de);
        run.frames(2);
        run.fingerDown(1, {-8.0f, -3.0f});
        for (int i = 1; i <= 15; ++i) {
            run.fingerMove(0, de + (f.lugar - de) * (float(i) / 15));
            run.frames();
        }
        run.frames(3);
        run.fingerUp(0);
        run.frames(2);
        run.fingerUp(1);
        run.frames(10);
    }
    for (const Forma& f : kFormas) EXPECT_EQ(alfa(run.object(f.alvo)), 1.f) << f.alvo;
}

}  // namespace

namespace {

// Let go anywhere low on the screen (on the floor's strip, inside it, under it at the very
// bottom of a tablet), carried there slowly or in one flick: every piece ends up lying on the
// floor, on the screen, where a child can reach it again.
TEST(FormasChao, OChaoSeguraCadaPecaEmCadaTela) {
    struct Caso {
        const char* nome;
        float y;      // where the piece is let go; below the screen means its bottom edge
        int passos;   // frames of the carry: 1 is a flick
    };
    const Caso casos[] = {
        {"on the floor's top", -4.35f, 12},
        {"inside the floor", -4.75f, 12},
        {"at the screen's bottom", -20.0f, 12},
        {"flicked to the screen's bottom", -20.0f, 1},
        {"flicked down from the sky", -4.75f, 1},
    };
    for (const Screen& s : kScreens) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(s.name() + ", " + c.nome);
            AppRun run;
            run.setScreen(s);
            ASSERT_TRUE(run.load("jogo3_5"));
            run.frames(30);
            const eng::Camera* cam = eng::Camera::main();
            const float meiaAltura = cam->halfHeight();
            const float meiaLargura = meiaAltura * float(s.w) / float(s.h);
            float x = -6.5f;
            for (const Forma& f : kFormas) {
                SCOPED_TRACE(f.peca);
                eng::GameObject* p = run.object(f.peca);
                run.press(xy(p));
                if (std::string(c.nome).find("sky") != std::string::npos) run.move({x, 4.5f}, 8);
                run.move({x, c.y}, c.passos);
                run.release();
                x += 2.2f;
            }
            run.frames(180);
            for (const Forma& f : kFormas) {
                SCOPED_TRACE(f.peca);
                eng::Vec2 p = xy(run.object(f.peca));
                EXPECT_GT(p.y, -4.3f) << "above the floor's top";
                EXPECT_LT(p.y, -2.4f) << "lying on the floor, or on a piece lying there";
                EXPECT_GT(p.y, -meiaAltura);
                EXPECT_LT(std::abs(p.x), meiaLargura);
                EXPECT_LT(p.x, 7.0f) << "not under the next-game arrow";
            }
        }
    }
}

// Let go in a corner (over the back and home buttons, whose round colliders would hold a piece
// up there, under the banner, by the next-game arrow), a piece falls to the floor out of every
// corner, and a tap on it takes a piece rather than a button.
TEST(FormasCantos, UmaPecaSoltaNumCantoCaiAoAlcance) {
    for (const Screen& s : kScreens) {
        for (eng::Vec2 canto : {eng::Vec2{-1, 1}, eng::Vec2{1, 1}, eng::Vec2{1, -1}}) {
            for (const Forma& f : kFormas) {
                SCOPED_TRACE(s.name() + " corner " + num(int(canto.x)) + "," + num(int(canto.y)) + " " + f.peca);
                AppRun run;
                run.setScreen(s);
                ASSERT_TRUE(run.load("jogo3_5"));
                run.frames(30);
                eng::GameObject* p = run.object(f.peca);
                run.drag(xy(p), cantoDaTela(canto.x, canto.y), 12, 3);
                run.frames(180);
                EXPECT_LT(xy(p).y, -2.4f) << "on the floor";
                for (const cantos::Retangulo& z : cantos::proibidos())
                    EXPECT_FALSE(xy(p).x > z.x0 && xy(p).x < z.x1 && xy(p).y > z.y0 && xy(p).y < z.y1)
                        << "in a corner: " << xy(p).x << ", " << xy(p).y;
                // A tap there takes a piece (this one, or one it fell onto), never a button.
                run.press(xy(p));
                eng::GameObject* tomada = run->input().pressedObject();
                ASSERT_NE(tomada, nullptr);
                EXPECT_NE(tomada->getComponent<jogo3_drag>(), nullptr) << tomada->name();
                run.release();
                run.frames(2);
                EXPECT_EQ(run.scene(), "jogo3_5");
            }
        }
    }
}

// A target's faint picture shows where its piece goes. It hides while the piece is carried;
// when the piece is let go anywhere but in its place, the hint is back as it was.
TEST_F(Formas, UmaPecaForaDoLugarDeixaADicaComoEstava) {
    struct Caso {
        const char* nome;
        const char* peca;
        bool encaixarAntes;  // fitted first, then carried out of its place
        std::vector<eng::Vec2> caminho;
    };
    const Caso casos[] = {
        {"the triangle let go in the sky", "triangulo", false, {{2.0f, 2.5f}}},
        {"the hexagon on the square's place", "hexagono", false, {{-4.45f, 0.3f}}},
        {"the circle across its place and out", "circulo", false, {{-3.84f, -3.1f}, {0.5f, 1.5f}}},
        {"the oval on the floor", "oval", false, {{1.0f, -3.6f}}},
        {"the square taken out of its place", "quadrado", true, {{1.0f, 1.0f}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        int linha = 0;
        while (std::string(kFormas[linha].peca) != c.peca) ++linha;
        const Forma& f = kFormas[linha];
        eng::GameObject* alvo = run.object(f.alvo);
        const float dica = alfa(alvo);
        ASSERT_GT(dica, 0.f);
        ASSERT_LT(dica, 1.f);
        if (c.encaixarAntes) {
            levar(f.peca, f.lugar);
            run.release();
            run.frames(5);
            ASSERT_EQ(alfa(alvo), 1.f);
            run.press(f.lugar);
        } else {
            run.press(xy(run.object(f.peca)));
        }
        for (eng::Vec2 ponto : c.caminho) {
            run.move(ponto, 12);
            run.frames(3);
        }
        EXPECT_EQ(alfa(alvo), 0.f) << "hidden while the piece is carried";
        run.release();
        run.frames(120);
        EXPECT_EQ(alfa(alvo), dica);
        for (const Forma& o : kFormas) {
            if (o.alvo == f.alvo) continue;
            EXPECT_EQ(alfa(run.object(o.alvo)), dica) << o.alvo;
        }
    }
}

}  // namespace
