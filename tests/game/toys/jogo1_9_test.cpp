// Carrying cars (scene "jogo1_9"): the toys follow a finger once it has gone 0.1 sideways; a car
// ("carro") that comes onto a toy rides on it, drawn over it, until it is taken off again.
#include <cmath>

#include "game_test.h"

using namespace gametest;

namespace {

class Carregar : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load("jogo1_9"));
        run.frames(2);
        cegonha = run.find("cegonha");
        guincho = run.find("guincho");
        carros = run.all("carro");
        ASSERT_NE(cegonha, nullptr);
        ASSERT_NE(guincho, nullptr);
        ASSERT_EQ(carros.size(), 4u);
    }
    // On the carrier's deck, left of its cab.
    eng::Vec2 deque() { return xy(cegonha) + eng::Vec2{-0.8f, 0.2f}; }

    eng::GameObject* cegonha = nullptr;
    eng::GameObject* guincho = nullptr;
    std::vector<eng::GameObject*> carros;
};

TEST_F(Carregar, ArrasteSoParaCimaNaoMexeMasLevantaEAbaixa) {
    eng::GameObject* c = carros[0];
    eng::Vec2 p = xy(c);
    run.press(p);
    run.move({p.x + 0.05f, p.y + 2}, 8);
    EXPECT_NEAR(xy(c).x, p.x, 1e-5);
    EXPECT_NEAR(xy(c).y, p.y, 1e-5);
    EXPECT_EQ(spriteOf(c)->sortingOrder, 10);
    run.release();
    EXPECT_EQ(spriteOf(c)->sortingOrder, 1);
}

TEST_F(Carregar, VaiEVoltaDeLadoParaOndeODedoEstavaAoPassarDosLimites) {
    eng::GameObject* c = carros[3];
    eng::Vec2 p = xy(c);
    run.press(p);
    run.move({p.x + 1, p.y + 1}, 4);
    EXPECT_NEAR(xy(c).x, p.x + 1, 1e-3);
    EXPECT_NEAR(xy(c).y, p.y + 1, 1e-3);
    run.move({p.x + 0.05f, p.y + 2}, 1);  // back within 0.1 of the press: it stays where it was
    EXPECT_NEAR(xy(c).x, p.x + 1, 1e-3);
    EXPECT_NEAR(xy(c).y, p.y + 1, 1e-3);
    run.release();
}

// The paths below cross no other car: a car dragged over another one picks it up too.
TEST_F(Carregar, CarroLevadoParaACegonhaVaiJuntoComEla) {
    eng::GameObject* c = carros[1];
    run.drag(xy(c), deque());
    run.frames(3);
    ASSERT_EQ(c->transform().parent(), &cegonha->transform());
    EXPECT_EQ(spriteOf(c)->sortingOrder, 2);
    eng::Vec2 relativo = xy(c) - xy(cegonha);
    // Dragged, the carrier is raised and the car stays over it.
    eng::Vec2 de = xy(cegonha) + eng::Vec2{1.9f, 0};  // the cab
    run.press(de);
    run.move({de.x - 0.5f, de.y + 1.5f}, 10);
    ASSERT_EQ(c->transform().parent(), &cegonha->transform());
    EXPECT_EQ(spriteOf(cegonha)->sortingOrder, 10);
    EXPECT_GT(spriteOf(c)->sortingOrder, 10);
    eng::Vec2 agora = xy(c) - xy(cegonha);
    EXPECT_NEAR(agora.x, relativo.x, 1e-3);
    EXPECT_NEAR(agora.y, relativo.y, 1e-3);
    run.release();
    run.frames();
    EXPECT_EQ(spriteOf(cegonha)->sortingOrder, 1);
    EXPECT_EQ(spriteOf(c)->sortingOrder, 2);
}

TEST_F(Carregar, CarroTiradoDaCegonhaNaoVaiMaisComEla) {
    eng::GameObject* c = carros[1];
    run.drag(xy(c), deque());
    run.frames(3);
    ASSERT_EQ(c->transform().parent(), &cegonha->transform());
    run.drag(xy(c), {-3.5f, 2.5f});
    run.frames(3);
    EXPECT_EQ(c->transform().parent(), nullptr);
    eng::Vec2 fica = xy(c);
    eng::Vec2 de = xy(cegonha) + eng::Vec2{1.9f, 0};
    run.drag(de, {de.x - 2, de.y});
    EXPECT_NEAR(xy(c).x, fica.x, 1e-3);
    EXPECT_NEAR(xy(c).y, fica.y, 1e-3);
}

TEST_F(Carregar, CarroQuePassaPorDoisFicaComOUltimo) {
    eng::GameObject* c = carros[1];
    run.drag(xy(c), deque());
    run.frames(3);
    ASSERT_EQ(c->transform().parent(), &cegonha->transform());
    run.drag(xy(c), xy(guincho) + eng::Vec2{-0.6f, 0.2f});
    run.frames(3);
    EXPECT_EQ(c->transform().parent(), &guincho->transform());
    EXPECT_EQ(spriteOf(c)->sortingOrder, 2);
}

// Cars are toys too: a car that touches another picks it up and pushes it along from where
// they met, until that one is taken off it.
TEST_F(Carregar, CarroQueEncostaEmOutroLevaOJunto) {
    eng::GameObject* a = carros[2];
    eng::GameObject* b = carros[3];
    eng::Vec2 pb = xy(b);
    run.drag(xy(a), {pb.x - 0.5f, pb.y + 0.2f});
    run.frames(3);
    ASSERT_EQ(b->transform().parent(), &a->transform());
    EXPECT_EQ(spriteOf(b)->sortingOrder, 2);
    EXPECT_GT(xy(b).x, pb.x) << "pushed ahead";
    eng::Vec2 junto = xy(b) - xy(a);
    eng::Vec2 pa = xy(a);
    run.drag(pa + eng::Vec2{-0.6f, 0}, {pa.x - 3.6f, pa.y + 2.0f});
    EXPECT_NEAR(xy(b).x - xy(a).x, junto.x, 1e-3) << "it rode along";
    EXPECT_NEAR(xy(b).y - xy(a).y, junto.y, 1e-3);
    run.drag(xy(b) + eng::Vec2{0.6f, 0}, {xy(b).x + 3, xy(b).y + 1});
    run.frames(3);
    EXPECT_EQ(b->transform().parent(), nullptr);
}

// Nesting depth decides the drawing order: two levels deep is 3.
TEST_F(Carregar, CarroEmCimaDeCarroEmCimaDaCegonha) {
    eng::GameObject* a = carros[0];
    eng::GameObject* b = carros[1];
    a->transform().setParent(&cegonha->transform());
    b->transform().setParent(&a->transform());
    run.frames();
    EXPECT_EQ(spriteOf(a)->sortingOrder, 2);
    EXPECT_EQ(spriteOf(b)->sortingOrder, 3);
}

// The visible screen in the world, through the main camera.
struct Tela {
    float x0, y0, x1, y1;
};
Tela telaVisivel() {
    const auto [a, b] = screenInWorld();
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
}

bool naTela(const Tela& t, eng::Vec3 lo, eng::Vec3 hi) {
    return lo.x >= t.x0 - 1e-3f && lo.y >= t.y0 - 1e-3f && hi.x <= t.x1 + 1e-3f && hi.y <= t.y1 + 1e-3f;
}

// Every car's picture wholly within the visible screen (one half off the edge is one a child may
// not find, one wholly off is lost), and the middle of each carrying toy, which follows the finger.
void todosNaTela(AppRun& run, const char* quando) {
    Tela t = telaVisivel();
    for (eng::GameObject* g : run.all("carro")) {
        eng::Bounds b = spriteOf(g)->bounds();
        EXPECT_TRUE(naTela(t, b.min(), b.max()))
            << quando << ": " << g->path() << " spans (" << b.min().x << ", " << b.min().y << ") .. (" << b.max().x
            << ", " << b.max().y << ") on a screen of (" << t.x0 << ", " << t.y0 << ") .. (" << t.x1 << ", " << t.y1 << ")";
    }
    for (const char* nome : {"cegonha", "guincho"}) {
        eng::Vec3 p = run.object(nome)->transform().position();
        EXPECT_TRUE(naTela(t, p, p)) << quando << ": " << nome << " at (" << p.x << ", " << p.y << ")";
    }
}

// A car put on the carrier (on its deck, or caught low against its wheels), then the carrier
// dragged by its cab to an edge of each screen and held there: neither it nor its load (nor a
// car it meets on the way) goes past the edge, while held and once let go.
TEST(CarregarNaTela, ACegonhaLevadaAteABeiradaNaoLevaOCarroParaForaDaTela) {
    struct Lugar {
        const char* nome;
        eng::Vec2 naCegonha;  // where the car is let go, from the carrier's middle
    };
    const Lugar lugares[] = {{"deck", {-0.8f, 0.2f}}, {"low", {-0.8f, -1.0f}}};
    struct Beirada {
        const char* nome;
        float sx, sy;  // the edge's side: -1 left/bottom, 1 right/top, 0 the cab's own line
    };
    const Beirada beiradas[] = {{"bottom", 0, -1}, {"top", 0, 1}, {"left", -1, 0}, {"right", 1, 0}};
    for (const Screen& tela : kScreens)
        for (const Lugar& lugar : lugares)
            for (const Beirada& beirada : beiradas) {
                SCOPED_TRACE(tela.name() + " car " + lugar.nome + ", carrier to the " + beirada.nome);
                AppRun run;
                ASSERT_TRUE(run.openOn(tela, "jogo1_9"));
                eng::GameObject* cegonha = run.object("cegonha");
                eng::GameObject* carro = run.all("carro")[1];
                run.drag(xy(carro), xy(cegonha) + lugar.naCegonha);
                run.frames(3);
                ASSERT_EQ(carro->transform().parent(), &cegonha->transform());

                // Where a finger at that edge is, a little inside it; up and down go a little
                // sideways too, since the carrier only follows a finger that has.
                Tela t = telaVisivel();
                eng::Vec2 cabine = xy(cegonha) + eng::Vec2{1.9f, 0};
                eng::Vec2 ate = cabine + eng::Vec2{-1, 0};
                if (beirada.sx < 0) ate.x = t.x0 + 0.03f;
                if (beirada.sx > 0) ate.x = t.x1 - 0.03f;
                if (beirada.sy < 0) ate.y = t.y0 + 0.03f;
                if (beirada.sy > 0) ate.y = t.y1 - 0.03f;
                run.press(cabine);
                run.move(ate, 20);
                run.frames(6);
                ASSERT_EQ(run->input().pressedObject(), cegonha);
                todosNaTela(run, "held at the edge");
                run.release();
                run.frames(3);
                todosNaTela(run, "let go");
            }
}

}  // namespace
