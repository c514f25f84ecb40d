// The table games' shared rules (rooms/common): the flick game's slowing (amortecer.h) and the
// pinball flippers' motor (palheta.h).
#include "game_test.h"
#include "rooms/common/amortecer.h"
#include "rooms/common/palheta.h"

using namespace gametest;

namespace {

class RegrasDeMesa : public GameTest {
protected:
    void SetUp() override {
        run.addCamera();
        ASSERT_TRUE(run.add(R"({"objects": [
            {"name": "disco", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                                             {"type": "CircleCollider2D", "radius": 0.5}]},
            {"name": "palheta", "position": [4, 0, 0], "components": [
                {"type": "Rigidbody2D", "gravityScale": 0},
                {"type": "BoxCollider2D", "size": [1.5, 0.3], "offset": [0.6, 0]},
                {"type": "HingeJoint2D", "useMotor": true, "maxMotorTorque": 500}]},
            {"name": "som", "components": [{"type": "AudioSource"}]}]})").empty());
        run.frames(1);
    }
};

// Right or up slows by a tenth a frame per positive part; left or down not at all.
TEST_F(RegrasDeMesa, SoDireitaECimaPerdemVelocidade) {
    auto* rb = run.object("disco")->getComponent<eng::Rigidbody2D>();
    struct Caso {
        eng::Vec2 antes, depois;
    } casos[] = {{{5, 0}, {4.5f, 0}}, {{-5, 0}, {-5, 0}}, {{0, 5}, {0, 4.5f}}, {{0, -5}, {0, -5}},
                 {{5, 5}, {4.05f, 4.05f}}, {{-5, -5}, {-5, -5}}, {{5, -5}, {4.5f, -4.5f}}, {{-5, 5}, {-4.5f, 4.5f}}};
    for (const Caso& c : casos) {
        rb->setVelocity(c.antes);
        amortecer::porQuadro(*rb);
        EXPECT_NEAR(rb->velocity().x, c.depois.x, 1e-4) << c.antes.x << ", " << c.antes.y;
        EXPECT_NEAR(rb->velocity().y, c.depois.y, 1e-4) << c.antes.x << ", " << c.antes.y;
    }
}

// Turned exactly when one of "pressed" and "inverted" holds; the torque stays as it was read.
TEST_F(RegrasDeMesa, OMotorDaPalhetaSegueODedoEAInversao) {
    auto* h = run.object("palheta")->getComponent<eng::HingeJoint2D>();
    eng::JointMotor2D m = h->motor();
    struct Caso {
        bool aperta, invertida;
        float velocidade;
    } casos[] = {{false, false, 300}, {true, false, -300}, {false, true, -300}, {true, true, 300}};
    for (const Caso& c : casos) {
        palheta::motor(*h, m, 300, c.aperta, c.invertida);
        EXPECT_EQ(h->motorSpeed(), c.velocidade) << c.aperta << c.invertida;
        EXPECT_EQ(h->maxMotorTorque(), 500);
    }
    palheta::motor(*h, m, 300, true, false);
    run.frames(5);
    EXPECT_LT(h->jointSpeed(), -1) << "the hinge turns clockwise for a negative speed";
}

TEST_F(RegrasDeMesa, OToqueDaPalhetaSoa) {
    auto* som = soundOf(run.object("som"));
    palheta::tocar(*som);
    EXPECT_EQ(clipPath(som), "fx/pinball_flipper");
    EXPECT_TRUE(som->isPlaying());
}

}  // namespace
