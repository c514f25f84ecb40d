// Carrying cars (scene "jogo1_9"): the toys follow a finger once it has gone 0.1 sideways; a car
// ("carro") that comes onto a toy rides on it, drawn over it, until it is taken off again.
#include "toys_harness.h"

using toytest::Mesa;
using toytest::sr;

namespace {

class Carregar : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.cena("jogo1_9"));
        m.quadros(2);
        cegonha = m.achar("cegonha");
        guincho = m.achar("guincho");
        carros = m.todos("carro");
        ASSERT_NE(cegonha, nullptr);
        ASSERT_NE(guincho, nullptr);
        ASSERT_EQ(carros.size(), 4u);
    }
    // On the carrier's deck, left of its cab.
    eng::Vec2 deque() { return Mesa::xy(cegonha) + eng::Vec2{-0.8f, 0.2f}; }

    Mesa m;
    eng::GameObject* cegonha = nullptr;
    eng::GameObject* guincho = nullptr;
    std::vector<eng::GameObject*> carros;
};

TEST_F(Carregar, ArrasteSoParaCimaNaoMexeMasLevantaEAbaixa) {
    eng::GameObject* c = carros[0];
    eng::Vec2 p = Mesa::xy(c);
    m.apertar(p);
    m.mover({p.x + 0.05f, p.y + 2}, 8);
    EXPECT_NEAR(Mesa::xy(c).x, p.x, 1e-5);
    EXPECT_NEAR(Mesa::xy(c).y, p.y, 1e-5);
    EXPECT_EQ(sr(c)->sortingOrder, 10);
    m.soltar();
    EXPECT_EQ(sr(c)->sortingOrder, 1);
}

TEST_F(Carregar, VaiEVoltaDeLadoParaOndeODedoEstavaAoPassarDosLimites) {
    eng::GameObject* c = carros[3];
    eng::Vec2 p = Mesa::xy(c);
    m.apertar(p);
    m.mover({p.x + 1, p.y + 1}, 4);
    EXPECT_NEAR(Mesa::xy(c).x, p.x + 1, 1e-3);
    EXPECT_NEAR(Mesa::xy(c).y, p.y + 1, 1e-3);
    m.mover({p.x + 0.05f, p.y + 2}, 1);  // back within 0.1 of the press: it stays where it was
    EXPECT_NEAR(Mesa::xy(c).x, p.x + 1, 1e-3);
    EXPECT_NEAR(Mesa::xy(c).y, p.y + 1, 1e-3);
    m.soltar();
}

// The paths below cross no other car: a car dragged over another one picks it up too.
TEST_F(Carregar, CarroLevadoParaACegonhaVaiJuntoComEla) {
    eng::GameObject* c = carros[1];
    m.arrastar(Mesa::xy(c), deque());
    m.quadros(3);
    ASSERT_EQ(c->transform().parent(), &cegonha->transform());
    EXPECT_EQ(sr(c)->sortingOrder, 2);
    eng::Vec2 relativo = Mesa::xy(c) - Mesa::xy(cegonha);
    // Dragged, the carrier is raised and the car stays over it.
    eng::Vec2 de = Mesa::xy(cegonha) + eng::Vec2{1.9f, 0};  // the cab
    m.apertar(de);
    m.mover({de.x - 0.5f, de.y + 1.5f}, 10);
    ASSERT_EQ(c->transform().parent(), &cegonha->transform());
    EXPECT_EQ(sr(cegonha)->sortingOrder, 10);
    EXPECT_GT(sr(c)->sortingOrder, 10);
    eng::Vec2 agora = Mesa::xy(c) - Mesa::xy(cegonha);
    EXPECT_NEAR(agora.x, relativo.x, 1e-3);
    EXPECT_NEAR(agora.y, relativo.y, 1e-3);
    m.soltar();
    m.quadros();
    EXPECT_EQ(sr(cegonha)->sortingOrder, 1);
    EXPECT_EQ(sr(c)->sortingOrder, 2);
}

TEST_F(Carregar, CarroTiradoDaCegonhaNaoVaiMaisComEla) {
    eng::GameObject* c = carros[1];
    m.arrastar(Mesa::xy(c), deque());
    m.quadros(3);
    ASSERT_EQ(c->transform().parent(), &cegonha->transform());
    m.arrastar(Mesa::xy(c), {-3.5f, 2.5f});
    m.quadros(3);
    EXPECT_EQ(c->transform().parent(), nullptr);
    eng::Vec2 fica = Mesa::xy(c);
    eng::Vec2 de = Mesa::xy(cegonha) + eng::Vec2{1.9f, 0};
    m.arrastar(de, {de.x - 2, de.y});
    EXPECT_NEAR(Mesa::xy(c).x, fica.x, 1e-3);
    EXPECT_NEAR(Mesa::xy(c).y, fica.y, 1e-3);
}

TEST_F(Carregar, CarroQuePassaPorDoisFicaComOUltimo) {
    eng::GameObject* c = carros[1];
    m.arrastar(Mesa::xy(c), deque());
    m.quadros(3);
    ASSERT_EQ(c->transform().parent(), &cegonha->transform());
    m.arrastar(Mesa::xy(c), Mesa::xy(guincho) + eng::Vec2{-0.6f, 0.2f});
    m.quadros(3);
    EXPECT_EQ(c->transform().parent(), &guincho->transform());
    EXPECT_EQ(sr(c)->sortingOrder, 2);
}

// Cars are toys too: a car that touches another picks it up and pushes it along from where
// they met, until that one is taken off it.
TEST_F(Carregar, CarroQueEncostaEmOutroLevaOJunto) {
    eng::GameObject* a = carros[2];
    eng::GameObject* b = carros[3];
    eng::Vec2 pb = Mesa::xy(b);
    m.arrastar(Mesa::xy(a), {pb.x - 0.5f, pb.y + 0.2f});
    m.quadros(3);
    ASSERT_EQ(b->transform().parent(), &a->transform());
    EXPECT_EQ(sr(b)->sortingOrder, 2);
    EXPECT_GT(Mesa::xy(b).x, pb.x) << "pushed ahead";
    eng::Vec2 junto = Mesa::xy(b) - Mesa::xy(a);
    eng::Vec2 pa = Mesa::xy(a);
    m.arrastar(pa + eng::Vec2{-0.6f, 0}, {pa.x - 3.6f, pa.y + 2.0f});
    EXPECT_NEAR(Mesa::xy(b).x - Mesa::xy(a).x, junto.x, 1e-3) << "it rode along";
    EXPECT_NEAR(Mesa::xy(b).y - Mesa::xy(a).y, junto.y, 1e-3);
    m.arrastar(Mesa::xy(b) + eng::Vec2{0.6f, 0}, {Mesa::xy(b).x + 3, Mesa::xy(b).y + 1});
    m.quadros(3);
    EXPECT_EQ(b->transform().parent(), nullptr);
}

// Nesting depth decides the drawing order: two levels deep is 3.
TEST_F(Carregar, CarroEmCimaDeCarroEmCimaDaCegonha) {
    eng::GameObject* a = carros[0];
    eng::GameObject* b = carros[1];
    a->transform().setParent(&cegonha->transform());
    b->transform().setParent(&a->transform());
    m.quadros();
    EXPECT_EQ(sr(a)->sortingOrder, 2);
    EXPECT_EQ(sr(b)->sortingOrder, 3);
}

}  // namespace
