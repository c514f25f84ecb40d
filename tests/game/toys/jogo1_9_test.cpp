// Carrying cars (scene "jogo1_9"): the toys follow a finger once it has gone 0.1 sideways; a car
// ("carro") that comes onto a toy rides on it, drawn over it, until it is taken off again.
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

}  // namespace
