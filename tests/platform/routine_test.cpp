// Timed routines: waits in frame time, several at once, and their end with the object.
#include <algorithm>

#include "harness.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

std::vector<std::string> g_steps;

class Waiter : public Behaviour {
public:
    float pausa = 1;
    void start() override { startRoutine(resetar()); }
    Routine resetar() {
        g_steps.push_back("begin@" + std::to_string(engine().frameCount()));
        co_await waitFor(pausa);
        g_steps.push_back("after@" + std::to_string(engine().frameCount()));
        co_await nextFrame();
        g_steps.push_back("next@" + std::to_string(engine().frameCount()));
    }
};
ENG_BEHAVIOUR(Waiter, pausa)

class TwoAtOnce : public Behaviour {
public:
    void start() override {
        startRoutine(tick("a", 0.1));
        startRoutine(tick("b", 0.25));
    }
    Routine tick(std::string who, double every) {
        for (int i = 0; i < 3; ++i) {
            co_await waitFor(every);
            g_steps.push_back(who + std::to_string(i));
        }
    }
};
ENG_BEHAVIOUR(TwoAtOnce)

class Stopper : public Behaviour {
public:
    void start() override { id = startRoutine(loop()); }
    Routine loop() {
        for (;;) {
            co_await waitFor(0);
            g_steps.push_back("tick");
        }
    }
    RoutineId id = 0;
};
ENG_BEHAVIOUR(Stopper)

// A routine that starts a second one; the second hides the object before its first wait.
class NestedRoutines : public Behaviour {
public:
    void start() override { startRoutine(outer()); }
    Routine outer() {
        g_steps.push_back("outer:begin");
        startRoutine(hide());
        g_steps.push_back("outer:after hide");
        co_await nextFrame();
        g_steps.push_back("outer:resumed");
    }
    Routine hide() {
        gameObject().setActive(false);
        co_await nextFrame();
        g_steps.push_back("hide:resumed");
    }
};
ENG_BEHAVIOUR(NestedRoutines)

int count(const std::string& step) { return static_cast<int>(std::count(g_steps.begin(), g_steps.end(), step)); }

class RoutineTest : public EngineTest {
protected:
    void SetUp() override { g_steps.clear(); }
};

}  // namespace

TEST_F(RoutineTest, AWaitResumesInTheFirstFrameAtWhichItsTimeHasPassed) {
    e().createObject("w")->addComponent<Waiter>();
    frames(1);  // frame 1: start, the routine runs to its wait at time 1/60
    ASSERT_EQ(g_steps, (std::vector<std::string>{"begin@1"}));
    frames(59);  // frame 60: time 1.0, only 59/60 s since the wait
    EXPECT_EQ(g_steps.size(), 1u);
    frames(1);  // frame 61: one whole second has passed
    EXPECT_EQ(g_steps.back(), "after@61");
    frames(1);
    EXPECT_EQ(g_steps.back(), "next@62");
}

TEST_F(RoutineTest, TheWaitFollowsTheFrameTimeNotTheFrameCount) {
    auto* w = e().createObject("w")->addComponent<Waiter>();
    w->pausa = 0.5f;
    frames(1, 0.1);
    frames(4, 0.1);  // 0.4 s since the wait
    EXPECT_EQ(g_steps.size(), 1u);
    frames(1, 0.1);
    EXPECT_EQ(g_steps.back(), "after@6");
}

TEST_F(RoutineTest, SeveralRoutinesRunOnOneBehaviour) {
    e().createObject("t")->addComponent<TwoAtOnce>();
    frames(60, 0.05);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"a0", "a1", "b0", "a2", "b1", "b2"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectDeactivationAndScene) {
    GameObject* a = e().createObject("a");
    a->addComponent<Stopper>();
    frames(3);
    std::size_t ticks = g_steps.size();
    EXPECT_GE(ticks, 1u);
    a->setActive(false);
    frames(3);
    EXPECT_EQ(g_steps.size(), ticks) << "deactivation stops them";
    a->setActive(true);  // started already: the routine is not started again
    frames(3);
    EXPECT_EQ(g_steps.size(), ticks);

    GameObject* b = e().createObject("b");
    b->addComponent<Stopper>();
    frames(2);
    ticks = g_steps.size();
    e().destroy(b);
    frames(3);
    // It lives to the end of the frame of the destroy call, then nothing touches it.
    EXPECT_EQ(g_steps.size(), ticks + 1) << "destruction ends them";

    GameObject* c = e().createObject("c");
    auto* s = c->addComponent<Stopper>();
    frames(2);
    s->stopRoutine(s->id);
    ticks = g_steps.size();
    frames(3);
    EXPECT_EQ(g_steps.size(), ticks);

    e().createObject("d")->addComponent<Stopper>();
    frames(2);
    ASSERT_TRUE(e().loadSceneNow("two_b"));
    ticks = g_steps.size();
    frames(3);
    EXPECT_EQ(g_steps.size(), ticks) << "a scene load ends them";
}

TEST_F(RoutineTest, ARoutineStartedByARoutineMayDeactivateTheirObject) {
    // The inner routine hides the object while the outer one is still running (it called
    // startRoutine); the outer must end at its next wait, not be freed under its own feet.
    GameObject* go = e().createObject("n");
    go->addComponent<NestedRoutines>();
    frames(1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(count("outer:begin"), 1);
    EXPECT_EQ(count("outer:after hide"), 1);
    go->setActive(true);
    frames(3);
    EXPECT_EQ(count("outer:resumed"), 0) << "deactivation ended both routines";
    EXPECT_EQ(count("hide:resumed"), 0);
}
