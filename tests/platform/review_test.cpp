// Engine core under reentrant hooks, clones, transforms, loads, settings and the command line:
// the cases that only break when a hook changes the scene while the engine walks it.
#include <fstream>

#include "harness.h"
#include "platform/app/app.h"
#include "platform/app/script.h"

using namespace eng;
using testing_support::EngineTest;
using testing_support::TempDir;

namespace {

std::vector<std::string> g_review;

int count(const std::string& ev) { return static_cast<int>(std::count(g_review.begin(), g_review.end(), ev)); }

// Writes "name:hook" for the hooks it gets.
class ReviewRec : public Behaviour {
public:
    void awake() override { g_review.push_back(name() + ":awake"); }
    void start() override { g_review.push_back(name() + ":start"); }
    void update() override { g_review.push_back(name() + ":update"); }
};
ENG_BEHAVIOUR(ReviewRec)

// Adds a behaviour to its own object on creation, as game classes add helpers they need.
class ReviewAdder : public Behaviour {
public:
    void awake() override { gameObject().addComponent<ReviewRec>(); }
};
ENG_BEHAVIOUR(ReviewAdder)

// Leaves its parent on creation, keeping its world place.
class ReviewDetach : public Behaviour {
public:
    void awake() override { transform().setParent(nullptr); }
};
ENG_BEHAVIOUR(ReviewDetach)

// Notes where it is and whether it is active when it wakes.
class ReviewWhere : public Behaviour {
public:
    static Vec3 seenAt;
    static bool seenActive;
    static int awakes;
    void awake() override {
        seenAt = transform().position();
        seenActive = gameObject().activeInHierarchy();
        ++awakes;
    }
};
Vec3 ReviewWhere::seenAt;
bool ReviewWhere::seenActive = false;
int ReviewWhere::awakes = 0;
ENG_BEHAVIOUR(ReviewWhere)

// Makes a new object from its start hook.
class ReviewSpawner : public Behaviour {
public:
    void start() override { engine().createObject("spawned")->addComponent<ReviewRec>(); }
};
ENG_BEHAVIOUR(ReviewSpawner)

// A routine that starts a second one; the second hides the object before its first wait.
class ReviewNested : public Behaviour {
public:
    void start() override { startRoutine(outer()); }
    Routine outer() {
        g_review.push_back("outer:begin");
        startRoutine(hide());
        g_review.push_back("outer:after hide");
        co_await nextFrame();
        g_review.push_back("outer:resumed");
    }
    Routine hide() {
        gameObject().setActive(false);
        co_await nextFrame();
        g_review.push_back("hide:resumed");
    }
};
ENG_BEHAVIOUR(ReviewNested)

class ReviewTest : public EngineTest {
protected:
    void SetUp() override {
        g_review.clear();
        ReviewWhere::seenAt = {};
        ReviewWhere::seenActive = false;
        ReviewWhere::awakes = 0;
    }
};

float angleBetween(Quat a, Quat b) {
    // Same rotation up to sign: |dot| is 1.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.f * std::acos(std::min(1.f, d)) * 57.29578f;
}

}  // namespace

// --- on creation ------------------------------------------------------------------------------

TEST_F(ReviewTest, ABehaviourAddedInAwakeWakesOnceHoweverItsObjectWakes) {
    // Created active, activated later, loaded from a scene, cloned: one awake each time.
    struct Case {
        const char* how;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"created active", [this] { e().createObject("x")->addComponent<ReviewAdder>(); }},
        {"activated later",
         [this] {
             GameObject* p = e().createObject("p");
             p->setActive(false);
             e().createObject("x", &p->transform())->addComponent<ReviewAdder>();
             p->setActive(true);
         }},
        {"loaded from a scene",
         [this] {
             auto errors = loadJson(R"({"objects": [{"name": "x", "components": [{"type": "ReviewAdder"}]}]})");
             ASSERT_TRUE(errors.empty()) << errors.front();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        g_review.clear();
        c.make();
        EXPECT_EQ(count("x:awake"), 1);
        frames(1);
        EXPECT_EQ(count("x:start"), 1);
        for (auto& o : e().objects()) e().destroy(o.get());
        frames(1);
    }
}

TEST_F(ReviewTest, ABehaviourAddedToAnInactiveObjectWaitsForItsActivationToWake) {
    GameObject* go = e().createObject("x");
    go->setActive(false);
    go->addComponent<ReviewRec>();
    EXPECT_EQ(count("x:awake"), 0) << "an inactive object's behaviours have not been created in the scene yet";
    go->setActive(true);
    EXPECT_EQ(count("x:awake"), 1);
}

TEST_F(ReviewTest, AChildThatLeavesItsParentOnCreationDoesNotHideItsSiblingFromTheScene) {
    auto errors = loadJson(R"({"objects": [{"name": "p", "children": [
        {"name": "a", "components": [{"type": "ReviewDetach"}]},
        {"name": "b", "components": [{"type": "ReviewRec"}]}]}]})");
    ASSERT_TRUE(errors.empty()) << errors.front();
    GameObject* a = find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(count("b:awake"), 1) << "the second child woke";
    frames(1);
    EXPECT_EQ(count("b:start"), 1) << "the second child runs";
}

// --- the frame --------------------------------------------------------------------------------

TEST_F(ReviewTest, AnObjectMadeInAStartHookStartsInTheNextFrame) {
    e().createObject("spawner")->addComponent<ReviewSpawner>();
    frames(1);
    EXPECT_EQ(count("spawned:awake"), 1);
    EXPECT_EQ(count("spawned:start"), 0) << "made during the frame: its start is at the next frame's start step";
    EXPECT_EQ(count("spawned:update"), 0);
    frames(1);
    EXPECT_EQ(count("spawned:start"), 1);
    EXPECT_EQ(count("spawned:update"), 1);
}

// --- clones -----------------------------------------------------------------------------------

TEST_F(ReviewTest, ACloneWakesWhereItIsPutAndNotUnderAnInactiveParent) {
    GameObject* src = e().createObject("modelo");
    src->transform().setPosition({1, 1, 0});
    src->addComponent<ReviewWhere>();
    ReviewWhere::awakes = 0;

    e().clone(*src, {5, 6, 0}, Quat::identity());
    EXPECT_EQ(ReviewWhere::awakes, 1);
    EXPECT_NEAR(ReviewWhere::seenAt.x, 5, 1e-5) << "on creation sees the clone's own place";
    EXPECT_NEAR(ReviewWhere::seenAt.y, 6, 1e-5);

    GameObject* hidden = e().createObject("gaveta");
    hidden->setActive(false);
    ReviewWhere::awakes = 0;
    GameObject* c = e().clone(*src, {0, 0, 0}, Quat::identity(), &hidden->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(ReviewWhere::awakes, 0) << "a clone under an inactive parent is not awake yet";
    hidden->setActive(true);
    EXPECT_EQ(ReviewWhere::awakes, 1);
    EXPECT_TRUE(ReviewWhere::seenActive);
}

TEST_F(ReviewTest, ACloneUnderAScaledParentKeepsItsOwnLocalScale) {
    // As mainstream engines place a copy: world position and turn as given, local scale as in
    // the source, so a toy spawned into a half-size tray is half size like the tray.
    GameObject* src = e().createObject("brinquedo");
    src->transform().setLocalScale({1.5f, 1.5f, 1});
    GameObject* tray = e().createObject("bandeja");
    tray->transform().setLocalScale({0.5f, 0.5f, 1});
    GameObject* c = e().clone(*src, {2, 0, 0}, Quat::identity(), &tray->transform());
    EXPECT_NEAR(c->transform().localScale().x, 1.5f, 1e-5);
    EXPECT_NEAR(c->transform().position().x, 2, 1e-5);
}

// --- timed routines ---------------------------------------------------------------------------

TEST_F(ReviewTest, ARoutineStartedByARoutineMayDeactivateTheirObject) {
    // The inner routine hides the object while the outer one is still running (it called
    // startRoutine); the outer must end at its next wait, not be freed under its own feet.
    GameObject* go = e().createObject("n");
    go->addComponent<ReviewNested>();
    frames(1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(count("outer:begin"), 1);
    EXPECT_EQ(count("outer:after hide"), 1);
    go->setActive(true);
    frames(3);
    EXPECT_EQ(count("outer:resumed"), 0) << "deactivation ended both routines";
    EXPECT_EQ(count("hide:resumed"), 0);
}

// --- transforms -------------------------------------------------------------------------------

TEST_F(ReviewTest, EulerAnglesReadBackAsTheSameRotationInZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0},    {30, 0, 0},    {0, 45, 0},    {10, 20, 30}, {90, 0, 0},   {-90, 30, 0},
                          {270, 0, 45}, {0, 180, 0},   {180, 0, 0},   {89.99f, 10, 10}, {350, 350, 350}, {0, 0, -0.0001f}};
    for (Vec3 eul : cases) {
        Quat q = Quat::euler(eul);
        Vec3 back = q.eulerAngles();
        SCOPED_TRACE(testing::Message() << "(" << eul.x << ", " << eul.y << ", " << eul.z << ") read back as (" << back.x
                                        << ", " << back.y << ", " << back.z << ")");
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.f);
            EXPECT_LT(a, 360.f);
        }
        EXPECT_LT(angleBetween(Quat::euler(back), q), 0.05f);
    }
}

TEST_F(ReviewTest, ReparentingKeepsTheWorldPlaceTurnAndSizeInThreeDimensions) {
    GameObject* p = e().createObject("p");
    p->transform().setPosition({2, -1, 3});
    p->transform().setEulerAngles({30, 45, 60});
    p->transform().setLocalScale({2, 2, 2});
    GameObject* c = e().createObject("c");
    c->transform().setPosition({1, 2, 3});
    c->transform().setEulerAngles({10, 20, 30});
    c->transform().setLocalScale({1, 3, 1});
    Quat rot = c->transform().rotation();
    c->transform().setParent(&p->transform());
    Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 1, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(w.z, 3, 1e-4);
    EXPECT_LT(angleBetween(c->transform().rotation(), rot), 0.01f);
    Vec3 s = c->transform().lossyScale();
    EXPECT_NEAR(s.y, 3, 1e-4);
    // A point through a chain with non-uniform scales goes out and back to where it was.
    GameObject* g = e().createObject("g", &c->transform());
    g->transform().setLocalPosition({0.5f, -2, 1});
    g->transform().setLocalEulerAngles({0, 0, 77});
    g->transform().setLocalScale({0.5f, 4, 1});
    const Vec3 pts[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.25f, 9}};
    for (Vec3 pt : pts) {
        Vec3 back = g->transform().inverseTransformPoint(g->transform().transformPoint(pt));
        EXPECT_NEAR(back.x, pt.x, 1e-3);
        EXPECT_NEAR(back.y, pt.y, 1e-3);
        EXPECT_NEAR(back.z, pt.z, 1e-3);
    }
}

// --- state machines ---------------------------------------------------------------------------

TEST_F(ReviewTest, AMachineWithoutADefaultStateIsALoadError) {
    // A JSON object keeps no order, so "the first state" would be a guess: the file must say.
    auto j = nlohmann::json::parse(R"({"states": {"parado": {"loop": true}, "andando": {"loop": true}}})");
    LoadContext ctx(e(), "anim/boneco.json");
    parseAnimController(j, ctx);
    ASSERT_FALSE(ctx.ok());
    EXPECT_NE(ctx.errors().front().find("anim/boneco.json: /: a state machine needs a \"default\" state"), std::string::npos)
        << ctx.errors().front();
}

// --- settings ---------------------------------------------------------------------------------

TEST_F(ReviewTest, SettingsDropNumbersBeyond32Bits) {
    TempDir dir;
    {
        std::ofstream out(dir.path() / "settings.json");
        out << R"({"ok": 5, "huge": 18446744073709551615, "big": 4294967296, "neg": -2147483649})";
    }
    testing::internal::CaptureStderr();
    Settings s(dir.str());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.getInt("ok"), 5);
    for (const char* k : {"huge", "big", "neg"}) {
        EXPECT_FALSE(s.hasKey(k)) << k << " read as " << s.getInt(k);
    }
}

// --- command line and scripts -----------------------------------------------------------------

TEST_F(ReviewTest, NumbersOnTheCommandLineAndInScriptsAreExactOrRefused) {
    {
        const char* args[] = {"game", "--seed", "9007199254740993"};
        AppOptions o;
        std::string err;
        ASSERT_TRUE(parseCommandLine(3, const_cast<char**>(args), o, err)) << err;
        EXPECT_EQ(o.seed, 9007199254740993ull) << "a seed is an integer, read without rounding";
    }
    const std::vector<std::vector<const char*>> bad = {
        {"game", "--seed", "-1"}, {"game", "--seed", "1e30"}, {"game", "--frames", "1e30"}, {"game", "--frames", "2.5"}};
    for (auto& args : bad) {
        AppOptions o;
        std::string err;
        EXPECT_FALSE(parseCommandLine(static_cast<int>(args.size()), const_cast<char**>(args.data()), o, err))
            << args[1] << " " << args[2] << " was taken";
    }
    for (const char* line : {"frames 1e30", "touch 1e12 down 0 0"}) {
        std::vector<ScriptCommand> cmds;
        std::vector<std::string> errors;
        EXPECT_FALSE(parseScript(line, "s.txt", cmds, errors)) << line << " was taken";
    }
}
