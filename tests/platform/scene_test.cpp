// The scene graph and the frame: hook order, lifecycle, destruction, clones, weak references.
#include "harness.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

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
ENG_BEHAVIOUR(Holder, other, otherTransform, recorder, speed, hits, home, flag, text, tint)

// Destroys itself, or another object, on a chosen hook.
class Destroyer : public Behaviour {
public:
    Ref<GameObject> target;
    void update() override {
        if (target) engine().destroy(target.get());
        g_events.push_back("destroyer saw target " + std::string(target ? "alive" : "gone"));
    }
};
ENG_BEHAVIOUR(Destroyer, target)

class Loader : public Behaviour {
public:
    std::string next;
    void update() override {
        engine().loadScene(next);
        g_events.push_back("loader asked");
    }
};
ENG_BEHAVIOUR(Loader, next)

class Survivor : public Behaviour {
public:
    static int created;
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
    void update() override {
        g_events.push_back("before");
        missing->setActive(false);  // empty reference: the hook stops here, the game goes on
        g_events.push_back("after");
    }
};
ENG_BEHAVIOUR(Thrower, missing)

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        g_events.clear();
        Survivor::created = 0;
    }
    GameObject* recorder(const std::string& name, const std::string& label) {
        GameObject* go = e().createObject(name);
        go->addComponent<Recorder>()->label = label;
        return go;
    }
};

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
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:start", "b:start", "a:fixed", "b:fixed", "a:update", "b:update",
                                                  "a:late", "b:late"}));
}

TEST_F(SceneTest, PhysicsStepsFollowTheAccumulatedFrameTime) {
    recorder("a", "a");
    frames(60);  // one second of 60 Hz frames: fifty 0.02 s steps
    EXPECT_EQ(only("a:fixed").size(), 50u);
    EXPECT_EQ(only("a:update").size(), 60u);
    g_events.clear();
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
    for (auto& ev : only("late:"))
        if (ev != "late:fixed") seen.push_back(ev);
    EXPECT_EQ(seen, (std::vector<std::string>{"late:awake", "late:start", "late:update", "late:late"}));
}

TEST_F(SceneTest, InactiveObjectsGetNoHooksAndWakeWhenActivated) {
    GameObject* parent = e().createObject("parent");
    parent->setActive(false);
    GameObject* child = e().createObject("child", &parent->transform());
    child->addComponent<Recorder>()->label = "c";
    frames(2);
    EXPECT_TRUE(g_events.empty()) << "an object under an inactive parent is asleep";
    EXPECT_EQ(e().find("child"), nullptr) << "find sees only active objects";
    parent->setActive(true);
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
    Ref<Recorder> weakRecorder(victim->getComponent<Recorder>());
    frames(1);
    // The victim still got its hooks in the frame of the destroy call.
    EXPECT_EQ(only("v:update").size(), 1u);
    EXPECT_EQ(only("v:late").size(), 1u);
    EXPECT_FALSE(weakChild) << "children go with their parent";
    EXPECT_FALSE(weakRecorder);
    EXPECT_EQ(e().find("victim"), nullptr);
    frames(1);
    EXPECT_EQ(only("v:"), (std::vector<std::string>{"v:start", "v:update", "v:late"})) << "nothing after destruction";
    EXPECT_EQ(g_events.back(), "destroyer saw target gone");
}

TEST_F(SceneTest, DelayedDestroyWaitsFrameTime) {
    GameObject* go = e().createObject("soon");
    Ref<GameObject> ref(go);
    e().destroy(go, 0.5);
    frames(29);
    EXPECT_TRUE(ref);
    frames(1);  // 30 frames of 1/60 s: 0.5 s have passed
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, AFaultInOneHookIsReportedAndTheFrameGoesOn) {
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
    EXPECT_NEAR(g->transform().right().y, 1, 1e-5);
    EXPECT_NEAR(g->transform().up().x, -1, 1e-5);
    g->transform().translate({1, 0, 0});  // along its own right axis
    EXPECT_NEAR(g->transform().position().y, 1, 1e-5);
    g->transform().setEulerAngles({0, 0, -30});
    EXPECT_NEAR(g->transform().eulerAngles().z, 330, 1e-3) << "angles read back in 0..360";
}

TEST_F(SceneTest, CloneCopiesPublicFieldsAndPointsInnerReferencesAtTheCopies) {
    GameObject* root = e().createObject("bolha");
    GameObject* inner = e().createObject("brilho", &root->transform());
    GameObject* outside = e().createObject("varinha");
    auto* h = root->addComponent<Holder>();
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
    g_events.clear();
    GameObject* c = e().clone(*t);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(g_events.empty());
    c->setActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"m:awake"}));
}

TEST_F(SceneTest, SceneLoadIsDeferredAndKeepsSurvivors) {
    ASSERT_TRUE(e().loadSceneNow("two_a"));
    EXPECT_EQ(e().activeSceneName(), "two_a");
    ASSERT_NE(find("music"), nullptr);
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
    EXPECT_EQ(find("only_in_b"), kept);
}

TEST_F(SceneTest, EmptyReferenceReadsFalseAndComparesEmpty) {
    Ref<GameObject> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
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
    EXPECT_TRUE(o);
    EXPECT_TRUE(oc);
}
