// Cameras: screen-to-world and back for orthographic and perspective cameras, widening for
// narrow screens, moved and turned cameras, and which camera is the main one.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/api.h"

using namespace eng;

namespace {

class CameraTest : public ::testing::Test {
protected:
    Camera* make(bool ortho, Vec3 pos = {0, 0, -10}) {
        GameObject* go = e.createObject("Main Camera");
        go->transform().setPosition(pos);
        Camera* c = go->addComponent<Camera>();
        c->orthographic = ortho;
        c->orthographicSize = 5;
        c->fieldOfView = 60;
        return c;
    }
    Engine e;  // 1280 x 720
};

void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST_F(CameraTest, OrthographicMapsTheScreenOntoItsHalfHeight) {
    Camera* c = make(true);
    const float halfWidth = 5.f * 1280 / 720;
    expectNear(c->screenToWorld({640, 360, 10}), {0, 0, 0});
    expectNear(c->screenToWorld({1280, 720, 10}), {halfWidth, 5, 0});
    expectNear(c->screenToWorld({0, 0, 10}), {-halfWidth, -5, 0});
    EXPECT_NEAR(c->pixelsPerUnit(), 72, 1e-4);
    expectNear(c->worldToScreen({1, -2, 0}), {640 + 72, 360 - 144, 10});
}

TEST_F(CameraTest, PerspectiveSeesThePlaneAtItsDepthAndANegativeDepthMirrors) {
    Camera* c = make(false);
    const float t = std::tan(30 * kDeg2Rad);  // half the 60 degree view
    const float aspect = 1280.f / 720.f;
    // The corner of the screen at depth 10: on the plane z = 0.
    expectNear(c->screenToWorld({1280, 720, 10}), {10 * t * aspect, 10 * t, 0});
    // Given depth -10 (the camera's own z, as some game code passes it) the ray runs backwards:
    // the corner lands mirrored at negative x and y, behind the camera.
    Vec3 m = c->screenToWorld({1280, 720, -10});
    expectNear(m, {-10 * t * aspect, -10 * t, -20});
    EXPECT_LT(m.x, 0);
    EXPECT_LT(m.y, 0);
    expectNear(c->screenToWorld({640, 360, -10}), {0, 0, -20});  // the centre stays on the axis
    EXPECT_NEAR(c->pixelsPerUnit(10), 720 / (2 * 10 * t), 1e-3);
}

TEST_F(CameraTest, ScreenAndWorldRoundTripForBothKinds) {
    const Vec3 points[] = {{0, 0, 0}, {3.5f, -2.25f, 0}, {-7, 4.9f, 0}, {0.001f, 0.002f, 0}, {12, 8, 0}};
    for (bool ortho : {true, false}) {
        for (Vec3 camPos : {Vec3{0, 0, -10}, Vec3{2, -1, -10}}) {
            SCOPED_TRACE(std::string(ortho ? "orthographic" : "perspective") + " at x " + std::to_string(camPos.x));
            Engine en;
            GameObject* go = en.createObject("Main Camera");
            go->transform().setPosition(camPos);
            Camera* c = go->addComponent<Camera>();
            c->orthographic = ortho;
            for (Vec3 w : points) {
                Vec3 s = c->worldToScreen(w);
                EXPECT_NEAR(s.z, 10, 1e-4) << "the depth of the plane z = 0";
                expectNear(c->screenToWorld(s), w, 1e-4f);
            }
            for (Vec3 s : {Vec3{0, 0, 10}, Vec3{1280, 720, 10}, Vec3{333.25f, 100.5f, 10}}) {
                Vec3 back = c->worldToScreen(c->screenToWorld(s));
                EXPECT_NEAR(back.x, s.x, 1e-2);
                EXPECT_NEAR(back.y, s.y, 1e-2) << "fractional pixels survive the trip";
            }
        }
    }
}

TEST_F(CameraTest, ATurnedCameraTurnsTheView) {
    Camera* c = make(true, {1, 1, -10});
    c->transform().setEulerAngles({0, 0, 90});
    // The screen's right now points along world +y.
    expectNear(c->screenToWorld({640 + 72, 360, 10}), {1, 2, 0});
    Vec3 s = c->worldToScreen({-2, 1, 0});
    expectNear(c->screenToWorld(s), {-2, 1, 0});
}

TEST_F(CameraTest, NarrowScreensWidenTheViewToTheMinimumHalfWidth) {
    Camera* c = make(true);
    c->minHalfWidth = 8;
    e.setScreenSize(1024, 768);  // 4:3: 8 / (4/3) = 6 > 5
    EXPECT_NEAR(c->halfHeight(), 6, 1e-5);
    expectNear(c->screenToWorld({1024, 768, 10}), {8, 6, 0});
    e.setScreenSize(1280, 720);  // 16:9 already shows more than 8 across
    EXPECT_NEAR(c->halfHeight(), 5, 1e-5);
    e.setScreenSize(2400, 1080);  // a long phone
    EXPECT_NEAR(c->halfHeight(), 5, 1e-5);
}

TEST_F(CameraTest, TheMainCameraIsTheOneOnTheActiveObjectNamedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    e.createObject("outra")->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* c = make(true);
    EXPECT_EQ(Camera::main(), c);
    c->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
