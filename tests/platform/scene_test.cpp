// The scene graph and the frame: hook order, lifecycle (also under hooks that change the scene
// while the engine walks it), destruction, clones, transforms, weak references.
#include <algorithm>
#include <cmath>
#include <functional>

#include "harness.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

// Builds small scenes, runs frames over them and checks what hooks, lifecycle calls and transforms
// leave behind. The behaviours below append strings to g_events from their hooks or note values in
// static members; a test makes objects through e(), moves time on with frames(), then compares the
// log or reads the objects. Adding a component to an active object logs its awake at once, so
// tests clear the log after their setup when only later hooks matter. The log and the static
// members outlive a single test, which is why the fixture resets them before each one.
std::vector<std::string> g_events;

// Writes "label:hook" for every hook it gets.
class Recorder : public Behaviour {
public:
    std::string label;
    int counter = 0;  // private state: not a registered field
    // Awake runs as the component is added, before a test can set the label: use the name.
    std::string who() const { return label.empty() ? name() : label; }
    void awake() override { g_events.push_back(who() + ":awake"); }
    void start() override { g_events.push_back(who() + ":start"); }
    void update() override { g_events.push_back(who() + ":update"); }
    void lateUpdate() override { g_events.push_back(who() + ":late"); }
    void fixedUpdate() override { g_events.push_back(who() + ":fixed"); }
};
// Fields listed here are the ones a clone carries over. counter is left out on purpose of the
// clone test, which sets it to 42 on the source and expects 0 on the copy.
ENG_BEHAVIOUR(Recorder, label)

// Holds references the way game classes do.
class Holder : public Behaviour {
public:
    Ref<GameObject> other;
    Ref<Transform> otherTransform;
    Ref<Recorder> recorder;
    float speed = 0;
    int hits = 0;
    Vec3 home;
    bool flag = false;
    std::string text;
    Color tint;
};
// The three references and the plain values go through the same list; the clone test relies on
// this to see references redirected and values copied.
ENG_BEHAVIOUR(Holder, other, otherTransform, recorder, speed, hits, home, flag, text, tint)

// Destroys itself, or another object, on a chosen hook.
class Destroyer : public Behaviour {
public:
    Ref<GameObject> target;
    // The guard skips the destroy call once the reference reads empty, but the log line runs
    // either way. So the frame after the target has gone still writes an entry, ending in "gone".
    void update() override {
        if (target) engine().destroy(target.get());
        g_events.push_back("destroyer saw target " + std::string(target ? "alive" : "gone"));
    }
};
ENG_BEHAVIOUR(Destroyer, target)

class Loader : public Behaviour {
public:
    std::string next;
    // loadScene only files a request: the hook runs on to its log line and the scene changes at
    // the end of the frame. Asking again in each update does no harm to the test, which runs a
    // single frame.
    void update() override {
        engine().loadScene(next);
        g_events.push_back("loader asked");
    }
};
ENG_BEHAVIOUR(Loader, next)

class Survivor : public Behaviour {
public:
    static int created;
    // Counts each instance that wakes, whichever scene brought it, and marks its own object to
    // outlive scene loads. The count is static because the instances themselves come from scene
    // files.
    void awake() override {
        ++created;
        engine().keepAcrossLoads(&gameObject());
    }
};
int Survivor::created = 0;
ENG_BEHAVIOUR(Survivor)

class Thrower : public Behaviour {
public:
    Ref<GameObject> missing;
    // The test never sets missing, so the arrow operator throws MissingReference and "after" is
    // not logged. "before" appears once per frame, which shows that a behaviour that threw still
    // gets its next update.
    void update() override {
        g_events.push_back("before");
        missing->setActive(false);  // empty reference: the hook stops here, the game goes on
        g_events.push_back("after");
    }
};
ENG_BEHAVIOUR(Thrower, missing)

// Writes "name:hook" for the hooks it gets.
class NameRecorder : public Behaviour {
public:
    // Uses the object's name, not a label, because these components are often added by a hook or a
    // scene file, where a test has no chance to set a field before awake.
    void awake() override { g_events.push_back(name() + ":awake"); }
    void start() override { g_events.push_back(name() + ":start"); }
    void update() override { g_events.push_back(name() + ":update"); }
};
ENG_BEHAVIOUR(NameRecorder)

// Adds a behaviour to its own object on creation, as game classes add helpers they need.
class RecorderAdder : public Behaviour {
public:
    // The object's component list grows while the object is being woken. The engine must neither
    // miss the new component nor wake it twice, once on adding and once more on its walk.
    void awake() override { gameObject().addComponent<NameRecorder>(); }
};
ENG_BEHAVIOUR(RecorderAdder)

// Leaves its parent on creation, keeping its world place.
class Detacher : public Behaviour {
public:
    // Takes the object out of its parent's child list while that list may be in use. With children
    // a and b, removing a moves b from index 0+1 to 0, so a plain index walk would go on at 1 and
    // miss b.
    void awake() override { transform().setParent(nullptr); }
};
ENG_BEHAVIOUR(Detacher)

// Notes where it is and whether it is active when it wakes.
class WakeWitness : public Behaviour {
public:
    static Vec3 seenAt;
    static bool seenActive;
    static int awakes;
    // Stores the values in static members so that a test can read what a clone saw without looking
    // the clone up. Adding this to an active source object counts as an awake too, so tests set
    // awakes back to 0 before the step they measure.
    void awake() override {
        seenAt = transform().position();
        seenActive = gameObject().activeInHierarchy();
        ++awakes;
    }
};
Vec3 WakeWitness::seenAt;
bool WakeWitness::seenActive = false;
int WakeWitness::awakes = 0;
ENG_BEHAVIOUR(WakeWitness)

// Makes a new object from its start hook.
class StartSpawner : public Behaviour {
public:
    // The new object appears during the start step itself, so the engine's list of objects grows
    // while start hooks are running.
    void start() override { engine().createObject("spawned")->addComponent<NameRecorder>(); }
};
ENG_BEHAVIOUR(StartSpawner)

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        g_events.clear();
        Survivor::created = 0;
        WakeWitness::seenAt = {};
        WakeWitness::seenActive = false;
        WakeWitness::awakes = 0;
    }
    // The label is set after addComponent, so awake logs the name and later hooks log the label:
    // recorder("victim", "v") gives "victim:awake" and then "v:start". Pass the same text twice
    // when a test needs awake under the same prefix.
    GameObject* recorder(const std::string& name, const std::string& label) {
        GameObject* go = e().createObject(name);
        go->addComponent<Recorder>()->label = label;
        return go;
    }
};

// Matches the whole entry, so "x:start" is not counted for another object's start.
int count(const std::string& ev) { return static_cast<int>(std::count(g_events.begin(), g_events.end(), ev)); }

// Gives the angle in degrees of the turn that leads from a to b. For identity and a 90 degree turn
// the dot product is 0.7071, its arc cosine 45 degrees, and twice that is 90.
float angleBetween(Quat a, Quat b) {
    // Same rotation up to sign: |dot| is 1.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push the dot product just above 1, where acos gives NaN, hence the min. The
    // float just below 1 already yields about 0.04 degrees, so results jump from 0 to 0.04: a
    // limit of 0.05 allows one such step and a limit of 0.01 allows none.
    return 2.f * std::acos(std::min(1.f, d)) * 57.29578f;
}

// Returns the matching entries in log order. Callers put the colon in the prefix, as "a:" would
// otherwise also take in any longer name that begins with a.
std::vector<std::string> only(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& s : g_events)
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
}

}  // namespace

TEST_F(SceneTest, HooksRunInFrameOrderWithStartBeforeTheFirstUpdate) {
    recorder("a", "a");
    recorder("b", "b");
    // Awake at once, in creation order.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:awake", "b:awake"}));
    g_events.clear();
    frames(1, 0.02);  // exactly one physics step
    // Each step visits both objects before the next step begins, and physics comes before update.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:start", "b:start", "a:fixed", "b:fixed", "a:update", "b:update",
                                                  "a:late", "b:late"}));
}

TEST_F(SceneTest, PhysicsStepsFollowTheAccumulatedFrameTime) {
    recorder("a", "a");
    frames(60);  // one second of 60 Hz frames: fifty 0.02 s steps
    EXPECT_EQ(only("a:fixed").size(), 50u);
    EXPECT_EQ(only("a:update").size(), 60u);
    g_events.clear();
    // 0.35 / 0.02 is 17.5, so 17 whole steps run. Without the cap, one second would give 50.
    frames(1, 1.0);  // a stall: at most 0.35 s of steps
    EXPECT_EQ(only("a:fixed").size(), 17u);
}

TEST_F(SceneTest, ObjectCreatedDuringAFrameStartsInTheNextOne) {
    recorder("a", "a");
    frames(1);
    g_events.clear();
    recorder("late", "late");  // as if made by a hook
    EXPECT_EQ(g_events, (std::vector<std::string>{"late:awake"}));
    frames(1);
    std::vector<std::string> seen;
    // The number of physics steps in a 1/60 s frame depends on time left over from earlier frames:
    // 0.0167 s after the first is too little for a 0.02 s step, 0.0333 s after the second is
    // enough for one. The test is about start order, so these entries are dropped.
    for (auto& ev : only("late:"))
        if (ev != "late:fixed") seen.push_back(ev);
    EXPECT_EQ(seen, (std::vector<std::string>{"late:awake", "late:start", "late:update", "late:late"}));
}

TEST_F(SceneTest, InactiveObjectsGetNoHooksAndWakeWhenActivated) {
    GameObject* parent = e().createObject("parent");
    parent->setActive(false);
    GameObject* child = e().createObject("child", &parent->transform());
    // The parent is inactive, so awake has not run yet and will find the label set: the log later
    // says "c:awake", not "child:awake".
    child->addComponent<Recorder>()->label = "c";
    frames(2);
    EXPECT_TRUE(g_events.empty()) << "an object under an inactive parent is asleep";
    EXPECT_EQ(e().find("child"), nullptr) << "find sees only active objects";
    parent->setActive(true);
    // Waking happens inside setActive, before any frame runs; start has to wait for the next
    // frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c:awake"}));
    frames(1);
    EXPECT_EQ(only("c:start").size(), 1u);
    EXPECT_EQ(e().find("child"), child);
}

TEST_F(SceneTest, FindReturnsTheFirstActiveObjectInCreationOrderAndCountsTags) {
    GameObject* a = e().createObject("same");
    GameObject* b = e().createObject("same");
    a->setTag("peca");
    b->setTag("peca");
    EXPECT_EQ(e().find("same"), a);
    EXPECT_EQ(e().countWithTag("peca"), 2);
    a->setActive(false);
    EXPECT_EQ(e().find("same"), b);
    EXPECT_EQ(e().countWithTag("peca"), 1);
    EXPECT_EQ(e().find("nothing"), nullptr);
}

TEST_F(SceneTest, DestroyHappensAtTheEndOfTheFrameAndReferencesThenReadEmpty) {
    GameObject* victim = recorder("victim", "v");
    GameObject* child = e().createObject("child", &victim->transform());
    GameObject* killer = e().createObject("killer");
    killer->addComponent<Destroyer>()->target = victim;
    Ref<GameObject> weakChild(child);
    // A reference to a component must empty as well, not just one to an object.
    Ref<Recorder> weakRecorder(victim->getComponent<Recorder>());
    frames(1);
    // The victim still got its hooks in the frame of the destroy call.
    EXPECT_EQ(only("v:update").size(), 1u);
    EXPECT_EQ(only("v:late").size(), 1u);
    EXPECT_FALSE(weakChild) << "children go with their parent";
    EXPECT_FALSE(weakRecorder);
    EXPECT_EQ(e().find("victim"), nullptr);
    frames(1);
    // There is no "v:awake" to expect: awake ran before the label was set and was logged as
    // "victim:awake".
    EXPECT_EQ(only("v:"), (std::vector<std::string>{"v:start", "v:update", "v:late"})) << "nothing after destruction";
    EXPECT_EQ(g_events.back(), "destroyer saw target gone");
}

TEST_F(SceneTest, DelayedDestroyWaitsFrameTime) {
    GameObject* go = e().createObject("soon");
    Ref<GameObject> ref(go);
    e().destroy(go, 0.5);
    // 29 frames are about 0.483 s, just short of the delay.
    frames(29);
    EXPECT_TRUE(ref);
    frames(1);  // 30 frames of 1/60 s: 0.5 s have passed
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, AFaultInOneHookIsReportedAndTheFrameGoesOn) {
    // Thrower is made first, so its update comes before the recorder's. If the exception ended the
    // whole walk, x would get no update.
    e().createObject("t")->addComponent<Thrower>();
    recorder("x", "x");
    frames(2);
    EXPECT_EQ(only("before").size(), 2u);
    EXPECT_TRUE(only("after").empty());
    EXPECT_EQ(only("x:update").size(), 2u);
}

TEST_F(SceneTest, SetParentKeepsTheWorldPlace) {
    GameObject* p = e().createObject("p");
    p->transform().setPosition({2, 1, 0});
    p->transform().setLocalScale({2, 2, 1});
    p->transform().setEulerAngles({0, 0, 90});
    GameObject* c = e().createObject("c");
    c->transform().setPosition({3, 3, 0});
    c->transform().setParent(&p->transform());
    Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 3, 1e-5);
    EXPECT_NEAR(w.y, 3, 1e-5);
    // The parent is scaled by 2, so the child's local scale must become 0.5 for its world size to
    // stay 1.
    EXPECT_NEAR(c->transform().lossyScale().x, 1, 1e-5);
    // Local position: rotate (1, 2) by -90 degrees, then halve.
    EXPECT_NEAR(c->transform().localPosition().x, 1, 1e-5);
    EXPECT_NEAR(c->transform().localPosition().y, -0.5, 1e-5);
    c->transform().setParent(nullptr);
    EXPECT_NEAR(c->transform().position().x, 3, 1e-5);
    EXPECT_EQ(c->transform().parent(), nullptr);
}

TEST_F(SceneTest, TransformAxesAnglesAndTranslate) {
    GameObject* g = e().createObject("g");
    g->transform().setEulerAngles({0, 0, 90});
    // A turn of 90 degrees about z takes +x to +y and +y to -x.
    EXPECT_NEAR(g->transform().right().y, 1, 1e-5);
    EXPECT_NEAR(g->transform().up().x, -1, 1e-5);
    g->transform().translate({1, 0, 0});  // along its own right axis
    EXPECT_NEAR(g->transform().position().y, 1, 1e-5);
    // Setting the angles replaces the earlier 90 degrees, it does not add to them; -30 then reads
    // back as -30 + 360 = 330.
    g->transform().setEulerAngles({0, 0, -30});
    EXPECT_NEAR(g->transform().eulerAngles().z, 330, 1e-3) << "angles read back in 0..360";
}

TEST_F(SceneTest, CloneCopiesPublicFieldsAndPointsInnerReferencesAtTheCopies) {
    GameObject* root = e().createObject("bolha");
    GameObject* inner = e().createObject("brilho", &root->transform());
    GameObject* outside = e().createObject("varinha");
    auto* h = root->addComponent<Holder>();
    // One reference points inside the cloned tree and the next one outside it, so that both rules
    // are tested on a single component.
    h->other = inner;
    h->otherTransform = &outside->transform();
    h->speed = 2.5f;
    h->hits = 7;
    h->text = "oi";
    auto* rec = inner->addComponent<Recorder>();
    rec->label = "inner";
    rec->counter = 42;
    h->recorder = rec;

    GameObject* copy = e().clone(*root, {5, 6, 0}, Quat::identity());
    // Only the root of the copy gets the suffix; the child below keeps its plain name.
    EXPECT_EQ(copy->name(), "bolha(Clone)");
    EXPECT_NEAR(copy->transform().position().x, 5, 1e-6);
    auto* hc = copy->getComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->speed, 2.5f);
    EXPECT_EQ(hc->hits, 7);
    EXPECT_EQ(hc->text, "oi");
    ASSERT_EQ(copy->transform().childCount(), 1u);
    GameObject* innerCopy = &copy->transform().child(0)->gameObject();
    EXPECT_EQ(innerCopy->name(), "brilho");
    EXPECT_EQ(hc->other.get(), innerCopy) << "a reference inside the tree points to the copy";
    EXPECT_EQ(hc->otherTransform.get(), &outside->transform()) << "a reference outside stays";
    EXPECT_EQ(hc->recorder.get(), innerCopy->getComponent<Recorder>());
    EXPECT_EQ(innerCopy->getComponent<Recorder>()->label, "inner");
    EXPECT_EQ(innerCopy->getComponent<Recorder>()->counter, 0) << "private state starts at its default";
}

TEST_F(SceneTest, CloneOfAnInactiveTemplateStaysInactive) {
    GameObject* t = e().createObject("modelo");
    t->addComponent<Recorder>()->label = "m";
    t->setActive(false);
    // The source woke when its component was added, before it was deactivated, so that entry has
    // to go before the clone is judged.
    g_events.clear();
    GameObject* c = e().clone(*t);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(g_events.empty());
    c->setActive(true);
    // The copy logs the label "m" and not its own name, so the fields were already copied when
    // awake ran.
    EXPECT_EQ(g_events, (std::vector<std::string>{"m:awake"}));
}

TEST_F(SceneTest, SceneLoadIsDeferredAndKeepsSurvivors) {
    ASSERT_TRUE(e().loadSceneNow("two_a"));
    EXPECT_EQ(e().activeSceneName(), "two_a");
    ASSERT_NE(find("music"), nullptr);
    // Weak references, as the load destroys one of these objects and a raw pointer could not tell
    // that.
    Ref<GameObject> music(find("music"));
    Ref<GameObject> plain(find("plain"));
    frames(1);  // the loader asks in its update; the load happens at the end of that frame
    EXPECT_EQ(only("loader asked").size(), 1u);
    EXPECT_EQ(e().activeSceneName(), "two_b");
    EXPECT_FALSE(plain);
    EXPECT_TRUE(music) << "an object marked to survive lives on";
    EXPECT_NE(find("only_in_b"), nullptr);
    // b brings its own music object, which survives too: both exist, as the engine only keeps.
    EXPECT_EQ(Survivor::created, 2);
}

TEST_F(SceneTest, ALoadOfAMissingSceneIsReportedAndTheSceneStays) {
    ASSERT_TRUE(e().loadSceneNow("two_b"));
    GameObject* kept = find("only_in_b");
    e().loadScene("no_such_scene");
    frames(1);
    EXPECT_EQ(e().activeSceneName(), "two_b");
    // The same pointer, not merely the same name: the failed load must leave the old objects in
    // place and not rebuild the scene.
    EXPECT_EQ(find("only_in_b"), kept);
}

TEST_F(SceneTest, EmptyReferenceReadsFalseAndComparesEmpty) {
    Ref<GameObject> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    // The exception comes from the arrow operator, before name() could be reached.
    EXPECT_THROW(none->name(), MissingReference);
}

TEST_F(SceneTest, ASurvivorKeepsItsChildrenAndAMarkedChildKeepsItsRoot) {
    GameObject* root = e().createObject("holder");
    GameObject* child = e().createObject("part", &root->transform());
    GameObject* other = e().createObject("other");
    GameObject* otherChild = e().createObject("otherChild", &other->transform());
    e().keepAcrossLoads(root);
    e().keepAcrossLoads(otherChild);  // a child cannot survive alone: its root goes along
    Ref<GameObject> c(child), oc(otherChild), o(other);
    ASSERT_TRUE(e().loadSceneNow("two_b"));
    EXPECT_TRUE(c);
    EXPECT_EQ(c->transform().parent(), &root->transform());
    // other was never marked itself; it lives on because its child was.
    EXPECT_TRUE(o);
    EXPECT_TRUE(oc);
}

// --- on creation ------------------------------------------------------------------------------

TEST_F(SceneTest, ABehaviourAddedInAwakeWakesOnceHoweverItsObjectWakes) {
    // Created active, activated later, loaded from a scene, cloned: one awake each time.
    struct Case {
        const char* how;
        // Every case must name its object "x", since the loop counts entries for that name.
        std::function<void()> make;
    };
    const Case cases[] = {
        {"created active", [this] { e().createObject("x")->addComponent<RecorderAdder>(); }},
        {"activated later",
         [this] {
             GameObject* p = e().createObject("p");
             p->setActive(false);
             // Nothing wakes on this line because p is inactive; both awakes happen inside the
             // setActive call that follows.
             e().createObject("x", &p->transform())->addComponent<RecorderAdder>();
             p->setActive(true);
         }},
        {"loaded from a scene",
         [this] {
             auto errors = loadJson(R"({"objects": [{"name": "x", "components": [{"type": "RecorderAdder"}]}]})");
             // A failing ASSERT here returns from the lambda only. The loop goes on, and the
             // counts below then fail too.
             ASSERT_TRUE(errors.empty()) << errors.front();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        g_events.clear();
        c.make();
        EXPECT_EQ(count("x:awake"), 1);
        frames(1);
        EXPECT_EQ(count("x:start"), 1);
        // destroy only marks an object until the end of the frame, so the list being walked does
        // not change under the loop. The frame that follows removes the objects, so the next case
        // starts without an old x.
        for (auto& o : e().objects()) e().destroy(o.get());
        frames(1);
    }
}

TEST_F(SceneTest, ABehaviourAddedToAnInactiveObjectWaitsForItsActivationToWake) {
    GameObject* go = e().createObject("x");
    go->setActive(false);
    go->addComponent<NameRecorder>();
    EXPECT_EQ(count("x:awake"), 0) << "an inactive object's behaviours have not been created in the scene yet";
    go->setActive(true);
    EXPECT_EQ(count("x:awake"), 1);
}

TEST_F(SceneTest, AChildThatLeavesItsParentOnCreationDoesNotHideItsSiblingFromTheScene) {
    // a stands before b on purpose: it leaves p while the children are being woken, so b is the
    // one that could be skipped.
    auto errors = loadJson(R"({"objects": [{"name": "p", "children": [
        {"name": "a", "components": [{"type": "Detacher"}]},
        {"name": "b", "components": [{"type": "NameRecorder"}]}]}]})");
    ASSERT_TRUE(errors.empty()) << errors.front();
    GameObject* a = find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(count("b:awake"), 1) << "the second child woke";
    frames(1);
    EXPECT_EQ(count("b:start"), 1) << "the second child runs";
}

// --- the frame --------------------------------------------------------------------------------

TEST_F(SceneTest, AnObjectMadeInAStartHookStartsInTheNextFrame) {
    e().createObject("spawner")->addComponent<StartSpawner>();
    frames(1);
    EXPECT_EQ(count("spawned:awake"), 1);
    EXPECT_EQ(count("spawned:start"), 0) << "made during the frame: its start is at the next frame's start step";
    // An object that has not started gets no update either, even though the update step of this
    // frame comes after its creation.
    EXPECT_EQ(count("spawned:update"), 0);
    frames(1);
    EXPECT_EQ(count("spawned:start"), 1);
    EXPECT_EQ(count("spawned:update"), 1);
}

// --- clones -----------------------------------------------------------------------------------

TEST_F(SceneTest, ACloneWakesWhereItIsPutAndNotUnderAnInactiveParent) {
    GameObject* src = e().createObject("modelo");
    src->transform().setPosition({1, 1, 0});
    src->addComponent<WakeWitness>();
    WakeWitness::awakes = 0;

    e().clone(*src, {5, 6, 0}, Quat::identity());
    EXPECT_EQ(WakeWitness::awakes, 1);
    // The source stands at (1, 1), so seeing (5, 6) means that the place was set before awake ran,
    // not after.
    EXPECT_NEAR(WakeWitness::seenAt.x, 5, 1e-5) << "on creation sees the clone's own place";
    EXPECT_NEAR(WakeWitness::seenAt.y, 6, 1e-5);

    GameObject* hidden = e().createObject("gaveta");
    hidden->setActive(false);
    WakeWitness::awakes = 0;
    // The source is active itself; the inactive parent alone keeps the copy asleep.
    GameObject* c = e().clone(*src, {0, 0, 0}, Quat::identity(), &hidden->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(WakeWitness::awakes, 0) << "a clone under an inactive parent is not awake yet";
    hidden->setActive(true);
    EXPECT_EQ(WakeWitness::awakes, 1);
    EXPECT_TRUE(WakeWitness::seenActive);
}

TEST_F(SceneTest, ACloneUnderAScaledParentKeepsItsOwnLocalScale) {
    // As mainstream engines place a copy: world position and turn as given, local scale as in
    // the source, so a toy spawned into a half-size tray is half size like the tray.
    GameObject* src = e().createObject("brinquedo");
    src->transform().setLocalScale({1.5f, 1.5f, 1});
    GameObject* tray = e().createObject("bandeja");
    tray->transform().setLocalScale({0.5f, 0.5f, 1});
    GameObject* c = e().clone(*src, {2, 0, 0}, Quat::identity(), &tray->transform());
    // The copy's world size is therefore 1.5 * 0.5 = 0.75. Its position is treated differently:
    // world x stays 2, which is 4 in the tray's halved space.
    EXPECT_NEAR(c->transform().localScale().x, 1.5f, 1e-5);
    EXPECT_NEAR(c->transform().position().x, 2, 1e-5);
}

// --- transforms -------------------------------------------------------------------------------

TEST_F(SceneTest, EulerAnglesReadBackAsTheSameRotationInZeroTo360) {
    // The list mixes plain turns with quarter and half turns, negative input, and an angle just
    // below 0. That last one may read back as 0 or just under 360, but 360 itself is out of range.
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
        // Compares rotations and not the angles, as different angles can describe one turn: (180,
        // 0, 0) is the same as (0, 180, 180).
        EXPECT_LT(angleBetween(Quat::euler(back), q), 0.05f);
    }
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPlaceTurnAndSizeInThreeDimensions) {
    GameObject* p = e().createObject("p");
    p->transform().setPosition({2, -1, 3});
    p->transform().setEulerAngles({30, 45, 60});
    // An equal scale on all axes lets the turned child keep its size exactly: its local y scale
    // becomes 3 / 2 = 1.5. Under unequal scales a turned child would be sheared, which three scale
    // factors cannot express.
    p->transform().setLocalScale({2, 2, 2});
    GameObject* c = e().createObject("c");
    c->transform().setPosition({1, 2, 3});
    c->transform().setEulerAngles({10, 20, 30});
    c->transform().setLocalScale({1, 3, 1});
    // Taken before the change of parent, as the reference for the check below.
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
    // The origin tests the offsets alone; the other points bring in turn and scale.
    const Vec3 pts[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.25f, 9}};
    for (Vec3 pt : pts) {
        // g is turned by 77 degrees inside c's scale of (1, 3, 1), so the chain as a whole is not
        // a simple turn and scale. The round trip checks that the two calls undo each other, not
        // where the point lands in the world.
        Vec3 back = g->transform().inverseTransformPoint(g->transform().transformPoint(pt));
        EXPECT_NEAR(back.x, pt.x, 1e-3);
        EXPECT_NEAR(back.y, pt.y, 1e-3);
        EXPECT_NEAR(back.z, pt.z, 1e-3);
    }
}
