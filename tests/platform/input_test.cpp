// Pointer and touches: press, drag and release on the topmost collider, taps between frames,
// finger ids reused from the lowest free, touch phases, the mouse as finger 0, the primary
// pointer, SDL events, world positions through the main camera, and pointer and finger states
// that mixed, canceled or repeated events must leave sane.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/api.h"

using namespace eng;

namespace {

// One log shared by the behaviours in this document, in the order the hooks run, so a test can
// compare a whole sequence. It is global and outlives a test's engine, so both fixtures clear it
// in SetUp; otherwise entries of an earlier test would leak into the comparisons.
std::vector<std::string> g_hooks;

class PointerProbe : public Behaviour {
public:
    void update() override { g_hooks.push_back(name() + ":update"); }
    void onPress() override { g_hooks.push_back(name() + ":press"); }
    void onDrag() override { g_hooks.push_back(name() + ":drag"); }
    void onRelease() override {
        // releasedOverPressed() is read inside the hook, so the suffix also shows that the answer
        // is already settled when onRelease runs. Tests tell a click (" over") from a plain let-go
        // (" off") by this word alone.
        g_hooks.push_back(name() + ":release" + (engine().input().releasedOverPressed() ? " over" : " off"));
    }
};
ENG_BEHAVIOUR(PointerProbe)

class InputTest : public ::testing::Test {
protected:
    // The camera has to exist before screenOf or pointerWorld are used. With a half-height of 5 on
    // 720 pixels, one world unit is 720 / 10 = 72 pixels and the world origin lies at pixel (640,
    // 360); the numbers expected in the tests rest on this.
    void SetUp() override {
        g_hooks.clear();
        GameObject* cam = e.createObject("Main Camera");
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<Camera>();  // orthographic, half-height 5, 1280 x 720
    }
    Input& in() { return e.input(); }
    // Input calls made between frames are queued and show their effect only after the next frame,
    // so a test feeds events, calls frame() and then looks at the state. Checking before the frame
    // would read the previous one.
    void frame() { e.frame(1.0 / 60); }
    // Converts with the main camera as it is at the moment of the call, on the plane z = 0. A test
    // that changes the projection must do so before it calls this, or the pixel belongs to the old
    // view.
    static Vec2 screenOf(Vec2 world) {
        Vec3 s = Camera::main()->worldToScreen({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // The collider keeps its default size around pos: the tests rely on (0.3, 0.3) being inside a
    // button at the origin and on (1, 1) being outside. With probe false the object can still be
    // hit but has no hooks to report.
    GameObject* button(const std::string& name, Vec2 pos, bool probe = true) {
        GameObject* go = e.createObject(name);
        go->transform().setPosition(pos);
        go->addComponent<BoxCollider2D>();
        if (probe) go->addComponent<PointerProbe>();
        return go;
    }
    // Drops the update entries, which come once a frame and would make each expected list depend
    // on how many frames ran. Order among the pointer hooks is kept.
    std::vector<std::string> pointerHooks() const {
        std::vector<std::string> out;
        for (auto& h : g_hooks)
            if (h.find(":update") == std::string::npos) out.push_back(h);
        return out;
    }
    // Ids come out in list order, not sorted, because tests also check that the list keeps the
    // order in which fingers landed. Fingers that ended or were canceled this frame are still
    // included.
    std::vector<int> ids() {
        std::vector<int> out;
        for (int i = 0; i < in().touchCount(); ++i) out.push_back(in().touch(i).fingerId);
        return out;
    }
    std::vector<TouchPhase> phases() {
        std::vector<TouchPhase> out;
        for (int i = 0; i < in().touchCount(); ++i) out.push_back(in().touch(i).phase);
        return out;
    }

    // googletest builds a new fixture for each test, so objects, fingers and a held pointer never
    // pass from one test to the next. Within a test that loops over cases the engine is shared,
    // and the loop must leave it idle.
    Engine e;
};

}  // namespace

// --- press, drag, release ---------------------------------------------------------------------

TEST_F(InputTest, PressDragAndReleaseGoToTheObjectThePressBeganOnWhereverThePointerIs) {
    button("botao", {0, 0});
    in().pointerDown(screenOf({0.2f, 0.1f}));
    frame();
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"botao:press", "botao:update"})) << "pointer hooks come before update";
    EXPECT_TRUE(in().pointerPressed());
    EXPECT_TRUE(in().pointerHeld());
    g_hooks.clear();
    // Nothing moved in this frame, yet it gives a drag: onDrag runs for each held frame after the
    // press, not for movement. With the frame after the move that makes the two drags expected
    // below.
    frame();
    in().pointerMove(screenOf({4, 3}));  // off the collider, still held
    frame();
    EXPECT_FALSE(in().pointerPressed());
    EXPECT_EQ(pointerHooks(), (std::vector<std::string>{"botao:drag", "botao:drag"}));
    g_hooks.clear();
    in().pointerUp();
    frame();
    // The release frame gives a release and no further drag. It reads "off" because the pointer
    // was left at (4, 3), away from the button, and pointerUp() brings no place of its own.
    EXPECT_EQ(pointerHooks(), (std::vector<std::string>{"botao:release off"}));
    EXPECT_TRUE(in().pointerReleased());
    EXPECT_FALSE(in().pointerHeld());
    g_hooks.clear();
    frame();
    EXPECT_TRUE(pointerHooks().empty());
    EXPECT_FALSE(in().pointerReleased());
}

TEST_F(InputTest, AReleaseOverThePressedObjectIsAClick) {
    button("botao", {0, 0});
    button("outro", {3, 0});
    in().pointerDown(screenOf({0, 0}));
    frame();
    in().pointerMove(screenOf({3, 0}));  // over another button: it gets nothing
    frame();
    // Back inside the pressed button before the lift. Only where the pointer is at release decides
    // a click; having been elsewhere during the drag does not spoil it.
    in().pointerMove(screenOf({0.3f, 0.3f}));
    frame();
    in().pointerUp();
    frame();
    EXPECT_EQ(pointerHooks(),
              (std::vector<std::string>{"botao:press", "botao:drag", "botao:drag", "botao:release over"}));
}

// A press the system takes back (one finger, or the app losing the screen) ends the press, so a
// dragged toy is let go, but it was never lifted: no click, even right over the button.
TEST_F(InputTest, ACanceledPressIsLetGoButNeverAClick) {
    // The cancel step is a function so that one loop covers a single finger, all fingers and the
    // mouse. Key 7 in the first case must match the touchDown in the loop, since touchCancel finds
    // the finger by the caller's key.
    struct Case {
        const char* how;
        bool mouse;
        std::function<void(Input&)> cancel;
    };
    const Case cases[] = {
        {"the finger canceled", false, [](Input& in) { in.touchCancel(7); }},
        {"every finger canceled", false, [](Input& in) { in.cancelAll(); }},
        {"the mouse let go", true, [](Input& in) { in.cancelAll(); }},
    };
    button("botao", {0, 0});
    for (const Case& c : cases) {
        g_hooks.clear();
        if (c.mouse) in().pointerDown(screenOf({0, 0}));
        else in().touchDown(7, screenOf({0, 0}));
        frame();
        c.cancel(in());
        frame();
        EXPECT_EQ(pointerHooks(), (std::vector<std::string>{"botao:press", "botao:release off"})) << c.how;
        // A cancel is reported as a release with an extra flag. Code that only waits for
        // pointerReleased() still lets go of what it holds, and code that acts on a click can tell
        // the two apart.
        EXPECT_TRUE(in().pointerReleased() && in().pointerCanceled()) << c.how;
        EXPECT_FALSE(in().pointerHeld()) << c.how;
        EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Canceled})) << c.how << ": listed once as canceled";
        frame();
        EXPECT_EQ(in().touchCount(), 0) << c.how << ": then dropped";
        EXPECT_FALSE(in().pointerCanceled()) << c.how;
        // The next press is a whole new one, and a lift over the button clicks again.
        g_hooks.clear();
        in().touchDown(7, screenOf({0, 0}));
        frame();
        in().touchUp(7);
        frame();
        EXPECT_EQ(pointerHooks(), (std::vector<std::string>{"botao:press", "botao:release over"})) << c.how;
        // Runs the lifted finger out of the touch list, where it stays for one frame as ended, so
        // the next case starts from an idle input.
        frame();
    }
}

TEST_F(InputTest, CancelingAnotherFingerLeavesThePointerHeld) {
    button("botao", {0, 0});
    in().touchDown(1, screenOf({0, 0}));
    in().touchDown(2, screenOf({3, 3}));
    frame();
    // Finger 2 is not the pointer, so its cancel only changes its own entry in the list. The
    // button keeps getting drags: one in this frame and one in the next, which are the two in the
    // final list.
    in().touchCancel(2);
    in().touchCancel(99);  // no such finger: nothing
    frame();
    EXPECT_TRUE(in().pointerHeld());
    EXPECT_FALSE(in().pointerReleased());
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Canceled}));
    frame();
    EXPECT_EQ(ids(), (std::vector<int>{0}));
    in().touchUp(1);
    frame();
    EXPECT_EQ(pointerHooks(), (std::vector<std::string>{"botao:press", "botao:drag", "botao:drag", "botao:release over"}));
}

TEST_F(InputTest, PressingEmptySpaceGivesNothingEvenWhenDraggedOntoAnObject) {
    button("botao", {0, 0});
    // What is pressed is settled once, where the press begins. Starting on empty space leaves no
    // pressed object, and moving over the button later does not pick one, so the release has
    // nobody to go to either.
    in().pointerDown(screenOf({3, 3}));
    frame();
    in().pointerMove(screenOf({0, 0}));
    frame();
    in().pointerUp();
    frame();
    EXPECT_TRUE(pointerHooks().empty());
    EXPECT_EQ(in().pressedObject(), nullptr);
}

TEST_F(InputTest, TheTopmostColliderTakesThePressAndBlocksWhatLiesUnder) {
    button("fundo", {0, 0});
    GameObject* top = button("tampa", {0, 0}, false);  // no behaviour at all
    // Both colliders cover the same point and the sorting order of 3 puts this one on top. It is
    // taken as the pressed object though it has no behaviour; the press must not fall through to
    // the button beneath.
    top->addComponent<SpriteRenderer>()->sortingOrder = 3;
    in().pointerDown(screenOf({0, 0}));
    frame();
    EXPECT_TRUE(pointerHooks().empty());
    EXPECT_EQ(in().pressedObject(), top);
}

TEST_F(InputTest, ATapBetweenTwoFramesShowsAPressedFrameThenAReleasedOne) {
    button("botao", {0, 0});
    in().pointerDown(screenOf({0, 0}));
    // Down and up are both waiting when the frame runs. Only the down is shown in it and the up is
    // kept for the next, so code that polls once a frame cannot miss a tap. No held frame lies
    // between, hence no drag.
    in().pointerUp();
    frame();
    EXPECT_TRUE(in().pointerPressed());
    EXPECT_TRUE(in().pointerHeld());
    frame();
    EXPECT_TRUE(in().pointerReleased());
    EXPECT_FALSE(in().pointerHeld());
    EXPECT_EQ(pointerHooks(), (std::vector<std::string>{"botao:press", "botao:release over"}));
}

TEST_F(InputTest, AnObjectDestroyedWhilePressedGetsNothingMore) {
    GameObject* b = button("botao", {0, 0});
    in().pointerDown(screenOf({0, 0}));
    frame();
    e.destroy(b);  // marked now: no more hooks, gone at the end of the next frame
    // Two frames on purpose: in the first the object is marked but still exists, in the second it
    // is gone. Neither may call a hook, and the pressed object has to be null afterwards rather
    // than a pointer to a dead object.
    frame();
    frame();
    in().pointerUp();
    frame();
    EXPECT_EQ(pointerHooks(), (std::vector<std::string>{"botao:press"}));
    EXPECT_EQ(in().pressedObject(), nullptr);
}

TEST_F(InputTest, PointerWorldGoesThroughTheMainCamera) {
    in().pointerDown(screenOf({2.5f, -1.25f}));
    frame();
    EXPECT_NEAR(in().pointerWorld().x, 2.5f, 1e-4);
    EXPECT_NEAR(in().pointerWorld().y, -1.25f, 1e-4);
    // Worked out: 640 + 2.5 * 72 = 820 and 360 - 1.25 * 72 = 270. The literal numbers check the
    // pixel position independently, while the world check above is a round trip through the same
    // camera.
    EXPECT_NEAR(in().pointerPosition().x, 640 + 2.5f * 72, 1e-3) << "screen pixels, origin bottom-left";
    EXPECT_NEAR(in().pointerPosition().y, 360 - 1.25f * 72, 1e-3);
    // A perspective camera at z = -10 sees the plane z = 0 where the pointer's world point lies.
    Camera* cam = Camera::main();
    cam->orthographic = false;
    cam->fieldOfView = 60;
    // screenOf runs after the switch to perspective, so the pixel belongs to the new projection.
    // pointerWorld() has to undo that projection on the plane z = 0 to arrive at (3, 2) again.
    in().pointerMove(screenOf({3, 2}));
    frame();
    EXPECT_NEAR(in().pointerWorld().x, 3, 1e-3);
    EXPECT_NEAR(in().pointerWorld().y, 2, 1e-3);
}

// --- touches ----------------------------------------------------------------------------------

TEST_F(InputTest, FingerIdsAreSmallAndReusedFromTheLowestFree) {
    // 100 and 200 are the caller's keys, used to feed events. Scripts see the small fingerId
    // instead, handed out from 0, and the two must not be mixed up: touchUp takes a key, findTouch
    // an id.
    in().touchDown(100, {10, 10});
    in().touchDown(200, {20, 20});
    frame();
    EXPECT_EQ(ids(), (std::vector<int>{0, 1}));
    in().touchDown(300, {30, 30});
    frame();
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 2}));
    in().touchUp(100);  // lift the first of three
    frame();
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 2})) << "an ended finger is listed for one frame";
    EXPECT_EQ(in().touch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
    in().touchDown(400, {40, 40});
    frame();
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 0})) << "the new finger takes id 0; the list keeps touch-down order";
    // The list holds key 200 as id 1, key 300 as id 2 and key 400 as id 0. Two frames show the
    // lift and then drop it, which frees id 1; key 500 takes it and goes to the end, giving 2, 0,
    // 1.
    in().touchUp(200);
    frame();
    frame();
    in().touchDown(500, {50, 50});
    frame();
    EXPECT_EQ(ids(), (std::vector<int>{2, 0, 1}));
    ASSERT_NE(in().findTouch(1), nullptr);
    // findTouch(1) looks up the id, so it returns the finger at the end of the list. touch(1)
    // would be the second entry, which has id 0 here.
    EXPECT_EQ(in().findTouch(1)->position, (Vec2{50, 50}));
    EXPECT_EQ(in().findTouch(7), nullptr);
}

TEST_F(InputTest, TouchPhasesFollowTheFramesOfAFinger) {
    in().touchDown(7, {100, 100});
    frame();
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Began}));
    frame();
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Stationary}));
    in().touchMove(7, {130, 90});
    frame();
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Moved}));
    EXPECT_EQ(in().touch(0).position, (Vec2{130, 90}));
    EXPECT_EQ(in().touch(0).deltaPosition, (Vec2{30, -10}));
    // The phase comes from whether the position changed over the frame, not from whether a move
    // event arrived. A move to the same place must therefore read as stationary.
    in().touchMove(7, {130, 90});  // to where it already is
    frame();
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Stationary}));
    in().touchUp(7);
    frame();
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Ended}));
    frame();
    EXPECT_EQ(in().touchCount(), 0);

    // Down and up between two frames: began, then ended in the next frame.
    in().touchDown(8, {5, 5});
    in().touchUp(8);
    frame();
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Began}));
    frame();
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Ended}));

    // Canceled when the app loses the screen; listed once, then dropped.
    in().touchDown(9, {5, 5});
    // This frame shows the finger as began before the cancel. Without it the began phase would
    // still be due and the canceled one would come a frame later.
    frame();
    in().cancelAll();
    frame();
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Canceled}));
    frame();
    EXPECT_EQ(in().touchCount(), 0);
}

TEST_F(InputTest, TheMouseIsFingerZeroWhileNoRealFingerIsDown) {
    in().pointerDown({10, 10});
    frame();
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().touch(0).fingerId, 0);
    EXPECT_EQ(in().touch(0).phase, TouchPhase::Began);
    in().pointerMove({20, 10});
    frame();
    EXPECT_EQ(in().touch(0).phase, TouchPhase::Moved);
    in().pointerUp();
    frame();
    EXPECT_EQ(in().touch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(in().touchCount(), 0);

    in().touchDown(1, {300, 300});  // a real finger: the mouse stays the mouse
    frame();
    in().pointerDown({10, 10});
    frame();
    // The only entry is the real finger. A mouse pressed while a finger holds the pointer does not
    // become a second touch.
    EXPECT_EQ(ids(), (std::vector<int>{0}));
    in().pointerUp();
    in().touchUp(1);
    frame();
    frame();

    // Turning this off removes the mouse from the touch list only; the pointer calls keep working
    // with it. The two frames before make sure no ended finger is left to upset the count of 0.
    in().mouseAsTouch = false;
    in().pointerDown({10, 10});
    frame();
    EXPECT_EQ(in().touchCount(), 0);
    EXPECT_TRUE(in().pointerPressed());
}

TEST_F(InputTest, TheFirstFingerDownIsThePrimaryPointer) {
    button("botao", {0, 0});
    in().touchDown(11, screenOf({0, 0}));
    frame();
    EXPECT_TRUE(in().pointerPressed());
    EXPECT_EQ(in().pointerPosition(), screenOf({0, 0}));
    in().touchDown(12, screenOf({4, 4}));
    // The second finger lands in the same frame as the first one moves, so a pointer that followed
    // the latest event or the latest finger would end at (4, 4) and fail here.
    in().touchMove(11, screenOf({1, 1}));
    frame();
    EXPECT_EQ(in().pointerPosition(), screenOf({1, 1})) << "the second finger does not take the pointer";
    in().touchUp(12);
    frame();
    EXPECT_TRUE(in().pointerHeld());
    EXPECT_FALSE(in().pointerReleased());
    in().touchUp(11);
    frame();
    EXPECT_TRUE(in().pointerReleased());
    EXPECT_EQ(pointerHooks(),
              (std::vector<std::string>{"botao:press", "botao:drag", "botao:drag", "botao:release off"}));
}

// The pointer stays with whichever of the mouse or a finger took it until that one lets go; the
// other source never takes it over, nor does it let go of it.
TEST(InputPointerHolderTest, TheMouseAndFingersNeverTakeThePointerFromEachOther) {
    // One frame of a case: feed queues the events, then a frame runs, then state, pointer and ids
    // are compared. ids are in list order and still contain fingers that ended in that frame.
    struct Step {
        std::function<void(Input&)> feed;
        const char* state;  // "pressed", "held", "released", "canceled" or "free"
        Vec2 pointer;
        std::vector<int> ids;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Vec2 a{100, 100}, b{200, 200}, c{300, 300}, d{400, 400};
    // The first case traced: the mouse is id 0 and the finger gets id 1. The finger's move to d
    // leaves the pointer at c, and the mouse's up releases it there. When the finger then lifts,
    // the state is free, as it never held the pointer, and only id 1 is listed because the mouse's
    // entry was dropped.
    const Case cases[] = {
        {"a finger landing while the mouse holds it",
         {{[&](Input& in) { in.pointerDown(a); }, "pressed", a, {0}},
          {[&](Input& in) { in.touchDown(1, b); in.pointerMove(c); }, "held", c, {0, 1}},
          {[&](Input& in) { in.touchMove(1, d); }, "held", c, {0, 1}},
          {[&](Input& in) { in.pointerUp(); }, "released", c, {0, 1}},
          {[&](Input& in) { in.touchUp(1); }, "free", c, {1}}}},
        {"the mouse pressed while a finger holds it",
         {{[&](Input& in) { in.touchDown(1, a); }, "pressed", a, {0}},
          {[&](Input& in) { in.pointerDown(b); }, "held", a, {0}},
          {[&](Input& in) { in.pointerMove(c); }, "held", a, {0}},
          {[&](Input& in) { in.pointerUp(); }, "held", a, {0}},
          {[&](Input& in) { in.touchUp(1); }, "released", a, {0}}}},
        {"the mouse still down when the finger holding the pointer lifts",
         {{[&](Input& in) { in.touchDown(1, a); }, "pressed", a, {0}},
          {[&](Input& in) { in.pointerDown(b); }, "held", a, {0}},
          {[&](Input& in) { in.touchUp(1); }, "released", a, {0}},
          {[&](Input& in) { in.pointerMove(c); }, "free", c, {}},
          {[&](Input& in) { in.pointerUp(); }, "free", c, {}},
          {[&](Input& in) { in.pointerDown(d); }, "pressed", d, {0}}}},
        {"the mouse's press queued behind a finger's release waits a frame",
         {{[&](Input& in) { in.touchDown(1, a); }, "pressed", a, {0}},
          {[&](Input& in) { in.touchUp(1); in.pointerDown(b); }, "released", a, {0}},
          {[](Input&) {}, "pressed", b, {0}}}},
        {"a finger's press queued behind the mouse's release waits a frame",
         {{[&](Input& in) { in.pointerDown(a); }, "pressed", a, {0}},
          {[&](Input& in) { in.pointerUp(); in.touchDown(1, b); }, "released", a, {0}},
          {[](Input&) {}, "pressed", b, {0}}}},
        {"the mouse and a finger down in one frame",
         {{[&](Input& in) { in.pointerDown(a); in.touchDown(1, b); }, "pressed", a, {0, 1}},
          {[&](Input& in) { in.pointerUp(); }, "released", a, {0, 1}},
          {[&](Input& in) { in.touchUp(1); }, "free", a, {1}}}},
        {"another finger canceled while the mouse holds it",
         {{[&](Input& in) { in.pointerDown(a); }, "pressed", a, {0}},
          {[&](Input& in) { in.touchDown(1, b); }, "held", a, {0, 1}},
          {[&](Input& in) { in.touchCancel(1); }, "held", a, {0, 1}},
          {[&](Input& in) { in.pointerUp(); }, "released", a, {0}}}},
        {"the screen lost while a finger holds it and the mouse is down",
         {{[&](Input& in) { in.touchDown(1, a); }, "pressed", a, {0}},
          {[&](Input& in) { in.pointerDown(b); }, "held", a, {0}},
          {[&](Input& in) { in.cancelAll(); }, "canceled", a, {0}},
          {[&](Input& in) { in.touchUp(1); }, "free", a, {}},
          // The mouse was let go with the screen: its next down is a new press, without an up.
          {[&](Input& in) { in.pointerDown(c); }, "pressed", c, {0}}}},
    };
    // The order of the checks matters. pointerHeld() is also true in the frame of the press, so
    // pressed has to be asked first, and a canceled pointer also counts as released, so that flag
    // is looked at inside the released branch.
    auto state = [](const Input& in) -> std::string {
        if (in.pointerPressed()) return "pressed";
        if (in.pointerReleased()) return in.pointerCanceled() ? "canceled" : "released";
        return in.pointerHeld() ? "held" : "free";
    };
    for (const Case& cs : cases) {
        // A new engine for each case, since some cases end with the pointer held or just released
        // and that would carry over. It has no objects and no camera; only the pointer and the
        // touch list are looked at.
        Engine e;
        Input& in = e.input();
        for (std::size_t i = 0; i < cs.steps.size(); ++i) {
            SCOPED_TRACE(std::string(cs.what) + ", frame " + std::to_string(i + 1));
            const Step& s = cs.steps[i];
            s.feed(in);
            e.frame(1.0 / 60);
            EXPECT_EQ(state(in), s.state);
            EXPECT_EQ(in.pointerPosition(), s.pointer);
            std::vector<int> ids;
            for (int t = 0; t < in.touchCount(); ++t) ids.push_back(in.touch(t).fingerId);
            EXPECT_EQ(ids, s.ids);
        }
    }
}

// --- SDL events -------------------------------------------------------------------------------

TEST_F(InputTest, SdlEventsBecomePixelsFromTheBottomLeftAndSynthesisedOnesAreIgnored) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a touch
    ev.button.x = 100;
    ev.button.y = 20;
    in().handleSdlEvent(ev);
    frame();
    EXPECT_FALSE(in().pointerPressed());
    // From here the event comes from a real mouse. Only one field is changed between the attempts,
    // so each ignored event is ignored for one reason: first its source, then its button.
    ev.button.which = 0;
    ev.button.button = SDL_BUTTON_RIGHT;
    in().handleSdlEvent(ev);
    frame();
    EXPECT_FALSE(in().pointerPressed()) << "only the primary button";
    ev.button.button = SDL_BUTTON_LEFT;
    in().handleSdlEvent(ev);
    frame();
    EXPECT_TRUE(in().pointerPressed());
    // SDL counts y from the top of the window and the engine from the bottom: 720 - 20 = 700.
    EXPECT_EQ(in().pointerPosition(), (Vec2{100, 700}));
    SDL_Event mv{};
    mv.type = SDL_MOUSEMOTION;
    mv.motion.x = 50;
    mv.motion.y = 700;
    in().handleSdlEvent(mv);
    ev.type = SDL_MOUSEBUTTONUP;
    // The up event still carries the point of the down, (100, 20), but the pointer is expected at
    // (50, 20), from the motion to (50, 700). For the mouse the place comes from the motion; a
    // finger's up does bring its own place.
    in().handleSdlEvent(ev);
    frame();
    EXPECT_TRUE(in().pointerReleased());
    EXPECT_EQ(in().pointerPosition(), (Vec2{50, 20}));
    frame();
    frame();

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = SDL_MOUSE_TOUCHID;  // SDL's touch copy of the mouse
    f.tfinger.fingerId = 77;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;
    in().handleSdlEvent(f);
    frame();
    EXPECT_EQ(in().touchCount(), 0);
    f.tfinger.touchId = 3;
    in().handleSdlEvent(f);
    f.tfinger.fingerId = 1234567890123LL;  // SDL's ids can be large
    f.tfinger.x = 0.5f;
    in().handleSdlEvent(f);
    frame();
    ASSERT_EQ(in().touchCount(), 2);
    // Finger coordinates are fractions of the window with y from the top: 0.25 * 1280 = 320 and (1
    // - 0.75) * 720 = 180.
    EXPECT_EQ(in().touch(0).position, (Vec2{320, 180}));
    EXPECT_EQ(in().touch(1).fingerId, 1);
    f.type = SDL_FINGERMOTION;
    f.tfinger.y = 0.5f;
    // f still has the large id here, so this moves the second finger, to (0.5, 0.5). The id is set
    // back to 77 only for the lift, and the phases below come out in landing order: first finger
    // ended, second moved.
    in().handleSdlEvent(f);
    f.type = SDL_FINGERUP;
    f.tfinger.fingerId = 77;
    in().handleSdlEvent(f);
    frame();
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Moved}));
    EXPECT_EQ(in().touch(1).position, (Vec2{640, 360}));
}

// --- without a main camera: screen pixels are world units ------------------------------------

namespace {

// Writes "object:hook" for the pointer hooks it gets.
class PressRecorder : public Behaviour {
public:
    void onPress() override { g_hooks.push_back(name() + ":press"); }
    void onDrag() override { g_hooks.push_back(name() + ":drag"); }
    void onRelease() override { g_hooks.push_back(name() + ":release"); }
};
ENG_BEHAVIOUR(PressRecorder)

int count(const std::string& entry) { return static_cast<int>(std::count(g_hooks.begin(), g_hooks.end(), entry)); }

// Creates no camera, so a point passed to the input is also the world point that is tested against
// colliders, and an object left at its default place is hit by (0, 0).
class InputWithoutCameraTest : public ::testing::Test {
protected:
    void SetUp() override { g_hooks.clear(); }
    Engine e;
};

}  // namespace

TEST_F(InputWithoutCameraTest, APressedObjectDeactivatedDuringThePressGetsNothingMoreEvenIfItComesBack) {
    // No camera: screen pixels are world units.
    GameObject* b = e.createObject("botao");
    b->addComponent<BoxCollider2D>();
    b->addComponent<PressRecorder>();
    Input& in = e.input();
    in.pointerDown({0, 0});
    e.frame(1.0 / 60);
    // Deactivating ends the object's hold on the press for good. The pointer itself stays down,
    // and when the object is active again one frame later it gets neither a drag nor the release,
    // and the lift does not count as over it.
    b->setActive(false);
    e.frame(1.0 / 60);
    b->setActive(true);
    e.frame(1.0 / 60);
    in.pointerUp();
    e.frame(1.0 / 60);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"botao:press"}));
    EXPECT_FALSE(in.releasedOverPressed());
}

TEST_F(InputWithoutCameraTest, TheLastWordOfAFingerMovesThePointerAndItsTouch) {
    struct Case {
        const char* what;
        std::function<void(Input&)> feed;  // finger 5 is down at (10, 10) and is the pointer
        Vec2 pointer;
        Vec2 touch;
    };
    // Uses the same number, 5, as the touchDown below: SDL's finger id serves as the key, so the
    // event reaches the finger that is already down. With the default screen, 0.5 and 0.5 become
    // (640, 360).
    auto sdl = [](Input& in, Uint32 type, float x, float y) {
        SDL_Event f{};
        f.type = type;
        f.tfinger.touchId = 3;
        f.tfinger.fingerId = 5;
        f.tfinger.x = x;
        f.tfinger.y = y;
        in.handleSdlEvent(f);
    };
    const Case cases[] = {
        {"a repeated down is a move", [](Input& in) { in.touchDown(5, {200, 100}); }, {200, 100}, {200, 100}},
        {"an SDL finger up where it lifted", [&](Input& in) { sdl(in, SDL_FINGERUP, 0.5f, 0.5f); }, {640, 360},
         {640, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine en;
        Input& in = en.input();
        in.touchDown(5, {10, 10});
        en.frame(1.0 / 60);
        c.feed(in);
        en.frame(1.0 / 60);
        EXPECT_EQ(in.pointerPosition(), c.pointer);
        // A repeated down must not add a second entry for the same key, and a lifted finger is
        // still listed for this frame, so both cases expect exactly one touch.
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.touch(0).position, c.touch);
    }
}

TEST_F(InputWithoutCameraTest, ACancelDoesNotHideTheBeganFrameOfAFingerThatJustLanded) {
    Input& in = e.input();
    in.touchDown(1, {10, 10});  // the pointer
    e.frame(1.0 / 60);
    in.touchDown(2, {50, 50});
    // The cancel reaches finger 2 in the same frame as its landing. Began is shown first and the
    // cancel waits for the next frame, so a script sees a start for each end.
    in.cancelAll();
    e.frame(1.0 / 60);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Began) << "each finger shows one change a frame";
    e.frame(1.0 / 60);
    // Looked up by id, not by index: the first finger was canceled a frame earlier and has left
    // the list, so the second one no longer sits at index 1.
    ASSERT_NE(in.findTouch(1), nullptr);
    EXPECT_EQ(in.findTouch(1)->phase, TouchPhase::Canceled) << "then canceled";
}

TEST_F(InputWithoutCameraTest, MixedMouseAndFingerEventsNeverLeaveAStuckPointerOrFinger) {
    GameObject* b = e.createObject("botao");
    // The box reaches from -200 to 200 and the points go up to 300, so presses land both on the
    // object and on empty space. That is why hook counts and pointer counts are compared
    // separately at the end.
    b->addComponent<BoxCollider2D>()->setSize({400, 400});
    b->addComponent<PressRecorder>();
    Input& in = e.input();
    Random rnd;
    // A fixed seed replays the same events on each run, so a failure can be reached again from the
    // frame number in its message.
    rnd.seed(7);
    // mouse and down mirror what is physically pressed. The loop uses them to avoid impossible
    // input, such as lifting a finger that is not down, and they must be updated together with
    // each call or the final lift would miss something.
    bool mouse = false;
    std::vector<int> down;  // SDL-style keys of fingers physically down
    int presses = 0, releases = 0;
    for (int f = 0; f < 3000; ++f) {
        const int events = rnd.range(0, 3);
        for (int k = 0; k < events; ++k) {
            const Vec2 p{rnd.range(-300.f, 300.f), rnd.range(-300.f, 300.f)};
            const int what = rnd.range(0, 9);
            const int key = rnd.range(0, 4) * 1000003;  // large and sparse, as SDL's ids are
            const bool isDown = std::find(down.begin(), down.end(), key) != down.end();
            // Branches are tried in order and a failed condition falls on to later ones. For
            // example, 0 with the mouse already down and a key that is up lands a finger instead,
            // while 7 with a key that is up does nothing.
            if (what == 0 && !mouse) {
                in.pointerDown(p);
                mouse = true;
            } else if (what == 1 && mouse) {
                in.pointerUp();
                mouse = false;
            } else if (what == 2) {
                in.pointerMove(p);
            } else if (what <= 4 && !isDown) {
                in.touchDown(key, p);
                down.push_back(key);
            } else if (what <= 6 && isDown) {
                in.touchUp(key);
                down.erase(std::find(down.begin(), down.end(), key));
            } else if (what <= 8 && isDown) {
                in.touchMove(key, p);
            } else if (what == 9 && isDown && rnd.range(0, 1) == 0) {
                in.touchCancel(key);
                down.erase(std::find(down.begin(), down.end(), key));
            } else if (what == 9 && rnd.range(0, 20) == 0) {
                // cancelAll lets go of the mouse and of each finger, so the mirror is emptied too.
                // The extra draw keeps this rare, so that longer mixed sequences can build up
                // between two of them.
                in.cancelAll();
                mouse = false;
                down.clear();
            }
        }
        e.frame(1.0 / 60);
        ASSERT_FALSE(in.pointerPressed() && in.pointerReleased()) << "frame " << f;
        // Adds 1 for each frame that shows a press. Since a press and a release never share a
        // frame, as just asserted, counting frames is the same as counting presses.
        presses += in.pointerPressed();
        releases += in.pointerReleased();
        std::vector<int> ids;
        for (int i = 0; i < in.touchCount(); ++i) ids.push_back(in.touch(i).fingerId);
        // adjacent_find only sees equal neighbours, so the ids are sorted first. Two listed
        // fingers with the same id would make findTouch ambiguous.
        std::sort(ids.begin(), ids.end());
        ASSERT_TRUE(std::adjacent_find(ids.begin(), ids.end()) == ids.end()) << "frame " << f;
        // A bound on the list, so that ended fingers cannot pile up. It leaves some room above the
        // fingers that are down, because lifted ones stay listed while their last changes are
        // shown.
        ASSERT_LE(in.touchCount(), 12) << "frame " << f;
    }
    if (mouse) in.pointerUp();
    for (int key : down) in.touchUp(key);
    // Changes are shown one a frame, so events queued at the end of the loop need several frames
    // to come out. The counters keep running here, or the last releases would be missing from the
    // totals.
    for (int f = 0; f < 40; ++f) {
        e.frame(1.0 / 60);
        presses += in.pointerPressed();
        releases += in.pointerReleased();
    }
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_EQ(in.touchCount(), 0);
    // Canceled presses count as releases, so the totals must match whatever the mix was. The hook
    // counts must match as well: the object is never destroyed or deactivated, so each press it
    // got needs its release.
    EXPECT_EQ(presses, releases);
    EXPECT_EQ(count("botao:press"), count("botao:release"));
}

// --- clamped to the screen --------------------------------------------------------------------

namespace {

struct OffScreen {
    const char* side;
    int x, y;       // SDL window point (top-left origin), outside the 1280 x 720 window
    Vec2 screen;    // where the pointer ends, on the edge
};

// The expected point is y flipped and then clamped. For "right", x 1500 becomes 1280 and y is 720
// - 200 = 520; for "below", 720 - 900 = -180 becomes 0.
const OffScreen kOffScreen[] = {
    {"left", -300, 360, {0, 360}},    {"right", 1500, 200, {1280, 520}},
    {"above", 640, -50, {640, 720}},  {"below", 100, 900, {100, 0}},
    {"corner", -10, 2000, {0, 0}},
};

// The main camera sees x -8.89 .. 8.89 and y -5 .. 5 on a 1280 x 720 screen.
Vec2 edgeWorld(Vec2 screen) { return {(screen.x - 640) / 72, (screen.y - 360) / 72}; }

}  // namespace

TEST_F(InputTest, AMouseHeldOutsideTheWindowStaysOnTheEdgeOfTheScreen) {
    for (const OffScreen& c : kOffScreen) {
        SCOPED_TRACE(c.side);
        // Zeroed, so which is 0 and the event counts as coming from a real mouse rather than as
        // SDL's copy of a touch.
        SDL_Event ev{};
        ev.type = SDL_MOUSEBUTTONDOWN;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = 640;
        ev.button.y = 360;
        in().handleSdlEvent(ev);
        frame();
        SDL_Event mv{};
        mv.type = SDL_MOUSEMOTION;
        mv.motion.state = SDL_BUTTON_LMASK;
        mv.motion.x = c.x;
        mv.motion.y = c.y;
        in().handleSdlEvent(mv);
        frame();
        ASSERT_TRUE(in().pointerHeld());
        EXPECT_EQ(in().pointerPosition(), c.screen);
        EXPECT_NEAR(in().pointerWorld().x, edgeWorld(c.screen).x, 1e-4);
        EXPECT_NEAR(in().pointerWorld().y, edgeWorld(c.screen).y, 1e-4);
        ASSERT_EQ(in().touchCount(), 1) << "the mouse as finger 0";
        EXPECT_EQ(in().touch(0).position, c.screen);
        // Let go out there too: the release is on the edge as well.
        ev.type = SDL_MOUSEBUTTONUP;
        // Same outside point as the motion before it, so the release is expected on the same edge
        // point.
        ev.button.x = c.x;
        ev.button.y = c.y;
        in().handleSdlEvent(ev);
        frame();
        EXPECT_TRUE(in().pointerReleased());
        EXPECT_EQ(in().pointerPosition(), c.screen);
        // Drops the ended mouse finger, so the next side starts with an empty touch list and its
        // count of 1 holds.
        frame();
    }
}

TEST_F(InputTest, FingersBeyondTheScreenStayOnItsEdge) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 3;
    f.tfinger.fingerId = 11;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    in().handleSdlEvent(f);
    f.tfinger.fingerId = 12;
    f.tfinger.x = 1.2f;  // a second finger landing past the right edge
    f.tfinger.y = -0.1f;
    in().handleSdlEvent(f);
    frame();
    ASSERT_EQ(in().touchCount(), 2);
    // Unclamped this would be 1.2 * 1280 = 1536 and (1 + 0.1) * 720 = 792. Both axes are cut on
    // their own, which puts the finger in the top-right corner.
    EXPECT_EQ(in().touch(1).position, (Vec2{1280, 720}));
    f.type = SDL_FINGERMOTION;
    f.tfinger.fingerId = 11;
    f.tfinger.x = -0.25f;
    f.tfinger.y = 1.5f;
    in().handleSdlEvent(f);
    frame();
    EXPECT_EQ(in().touch(0).position, (Vec2{0, 0}));
    // The delta is taken between clamped positions, from (640, 360) to (0, 0). The raw points
    // would give (-960, -720), more than the finger is seen to move.
    EXPECT_EQ(in().touch(0).deltaPosition, (Vec2{-640, -360}));
    EXPECT_EQ(in().pointerPosition(), (Vec2{0, 0})) << "the first finger is the pointer";
    EXPECT_NEAR(in().pointerWorld().x, -640.f / 72, 1e-4);
    EXPECT_NEAR(in().pointerWorld().y, -5, 1e-4);
    f.type = SDL_FINGERUP;
    // The id is still 11, the finger that is the pointer. Its up event has a place of its own, 3 *
    // 1280 = 3840 cut to 1280, and both the touch and the pointer take it in the frame of the
    // release.
    f.tfinger.x = 3.f;
    f.tfinger.y = 0.5f;
    in().handleSdlEvent(f);
    frame();
    EXPECT_EQ(in().touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in().touch(0).position, (Vec2{1280, 360}));
    EXPECT_EQ(in().pointerPosition(), (Vec2{1280, 360}));
}

TEST_F(InputTest, AScriptsPointsBeyondTheEdgeEndOnIt) {
    GameObject* toy = button("toy", {0, 0});
    in().pointerDown(screenOf({0, 0}));
    frame();
    ASSERT_EQ(in().pressedObject(), toy);
    in().pointerMove(screenOf({30, -0.5f}));  // dragged far off to the right
    frame();
    // x is 640 + 30 * 72 = 2800, cut to 1280; y is 360 - 0.5 * 72 = 324 and stays. The axis inside
    // the screen must not be disturbed by the one outside.
    EXPECT_EQ(in().pointerPosition(), (Vec2{1280, 324}));
    EXPECT_NEAR(in().pointerWorld().x, 640.f / 72, 1e-4);
    EXPECT_NEAR(in().pointerWorld().y, -0.5f, 1e-4);
    EXPECT_EQ(pointerHooks().back(), "toy:drag");
    in().pointerUp();
    frame();
    // Fingers: down beyond one corner, moved beyond the opposite one.
    in().touchDown(4, screenOf({-12, 9}));
    frame();
    // (-12, 9) is pixel (-224, 1008), cut to (0, 720). The finger is at index 0 because the
    // mouse's ended entry was dropped in this same frame.
    EXPECT_EQ(in().touch(0).position, (Vec2{0, 720}));
    in().touchMove(4, {5000, -3});
    frame();
    EXPECT_EQ(in().touch(0).position, (Vec2{1280, 0}));
    EXPECT_EQ(in().pointerPosition(), (Vec2{1280, 0}));
    in().touchUp(4);
    frame();
    EXPECT_EQ(in().touch(0).position, (Vec2{1280, 0})) << "a lift without a place keeps the last one";
    // A point on the edge or inside is left as it is.
    in().pointerMove({1280, 0.25f});
    frame();
    // The fraction of 0.25 has to survive: the clamp cuts but does not round. No button or finger
    // is down here, so this also shows the mouse moving a free pointer.
    EXPECT_EQ(in().pointerPosition(), (Vec2{1280, 0.25f}));
}

TEST_F(InputTest, TheClampFollowsTheScreenSize) {
    e.setScreenSize(800, 600);  // a headless run or a resized window
    in().touchDown(1, {700, 500});
    frame();
    EXPECT_EQ(in().touch(0).position, (Vec2{700, 500}));
    in().touchMove(1, {1000, 650});
    frame();
    EXPECT_EQ(in().touch(0).position, (Vec2{800, 600}));
    EXPECT_EQ(in().pointerPosition(), (Vec2{800, 600}));
    // The window shrinks under a held finger: it is on the new edge, and has not moved.
    e.setScreenSize(640, 360);
    frame();
    // No event was fed, so the clamp has to be applied again each frame to the held position and
    // not only when a point arrives. The jump from (800, 600) is not reported as movement.
    EXPECT_EQ(in().touch(0).position, (Vec2{640, 360}));
    EXPECT_EQ(in().touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in().pointerPosition(), (Vec2{640, 360}));
    // The view is still 10 units high, now on 360 pixels, so a unit is 36 pixels: (640 - 320) / 36
    // is about 8.89 and (360 - 180) / 36 = 5.
    EXPECT_NEAR(in().pointerWorld().x, 320.f / 36, 1e-4) << "the top-right corner of the view";
    EXPECT_NEAR(in().pointerWorld().y, 5, 1e-4);
    // SDL fingers take the new size too.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 3;
    f.tfinger.fingerId = 2;
    f.tfinger.x = 1.5f;
    f.tfinger.y = 0.5f;
    in().handleSdlEvent(f);
    frame();
    ASSERT_EQ(in().touchCount(), 2);
    // The fractions are scaled by the current size: 1.5 * 640 = 960 cut to 640, and 0.5 * 360 =
    // 180. With the first size y would have been 300.
    EXPECT_EQ(in().touch(1).position, (Vec2{640, 180}));
}
