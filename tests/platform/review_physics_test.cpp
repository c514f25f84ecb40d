// Review of physics and input: hooks that change the world under the dispatcher, kind and body
// changes that must keep their pairs, kinematic markers moved every frame, pools of objects,
// degenerate transforms, picking, and pointer and finger states.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/physics/world_impl.h"

using namespace eng;

namespace {

// Hooks from any Engine in the process append here in the order they are delivered. The log
// outlives a fixture, so it has to be emptied before a test, or a loop that builds its own Engine,
// starts counting.
std::vector<std::string> g_log;
std::vector<std::string> g_ids;  // the same, with the other collider's serial: "object:hook:other#serial"

// Logs "object:hook:other" and runs an optional action from inside the hook.
class ReviewPhysRec : public Behaviour {
public:
    // Runs after the event has been logged, so hooks that the action itself sets off appear later
    // in the log than the event that caused them.
    std::function<void(ReviewPhysRec&, const std::string& hook, Collider2D& other)> act;
    Collision2D lastEnd;
    void onOverlapBegin(Collider2D& o) override { note("overlap begin", o); }
    void onOverlap(Collider2D& o) override { note("overlap", o); }
    void onOverlapEnd(Collider2D& o) override { note("overlap end", o); }
    void onContactBegin(const Collision2D& c) override { note("contact begin", *c.collider); }
    void onContact(const Collision2D& c) override { note("contact", *c.collider); }
    void onContactEnd(const Collision2D& c) override {
        lastEnd = c;
        note("contact end", *c.collider);
    }

private:
    void note(const std::string& what, Collider2D& o) {
        g_log.push_back(name() + ":" + what + ":" + o.name());
        g_ids.push_back(name() + ":" + what + ":" + o.name() + "#" + std::to_string(o.serial()));
        if (act) act(*this, what, o);
    }
};
ENG_BEHAVIOUR(ReviewPhysRec)

// Keeps the last every-step contact it heard.
class ReviewPhysContact : public Behaviour {
public:
    Collision2D last;
    // Lets a test tell a contact refreshed in the last step from an old one still sitting in last:
    // if the count did not move, last is stale.
    int steps = 0;
    void onContact(const Collision2D& c) override {
        last = c;
        ++steps;
    }
};
ENG_BEHAVIOUR(ReviewPhysContact)

class ReviewPhysPointer : public Behaviour {
public:
    void onPress() override { g_log.push_back(name() + ":press"); }
    void onDrag() override { g_log.push_back(name() + ":drag"); }
    void onRelease() override { g_log.push_back(name() + ":release"); }
};
ENG_BEHAVIOUR(ReviewPhysPointer)

// A multi-touch keyboard: one kinematic marker per finger id, put where the finger is every
// frame, switched off when the finger lifts.
class ReviewPhysKeyboard : public Behaviour {
public:
    std::vector<GameObject*> markers;
    void update() override {
        Input& in = engine().input();
        for (int i = 0; i < in.touchCount(); ++i) {
            Touch t = in.touch(i);
            // Finger ids index the marker list directly, so with three markers ids 0 to 2 are
            // followed and a higher one is ignored.
            if (t.fingerId >= static_cast<int>(markers.size())) continue;
            GameObject* m = markers[static_cast<std::size_t>(t.fingerId)];
            // On a finger's last frame the marker is switched off where it stands and does not
            // take the final touch position, so the key's overlap end comes from the deactivation.
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                m->setActive(false);
                continue;
            }
            // A marker wakes where its previous finger left it and is moved in the same update. No
            // physics step may come between the two calls, or the key at the old place would hear
            // a false begin.
            m->setActive(true);
            Vec2 w = Input::screenToWorld(t.position);
            m->transform().setPosition({w.x, w.y, 0});
        }
    }
};
ENG_BEHAVIOUR(ReviewPhysKeyboard)

int count(const std::string& entry) { return static_cast<int>(std::count(g_log.begin(), g_log.end(), entry)); }
// rfind with position 0 can match only at the start of the entry, which makes it a starts-with
// test that does not search the rest of the string.
int countPrefix(const std::string& prefix) {
    return static_cast<int>(
        std::count_if(g_log.begin(), g_log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}

class ReviewPhys : public ::testing::Test {
protected:
    // The fixture and its Engine are new for each test, but the two logs are globals and would
    // carry over the entries of the test before.
    void SetUp() override {
        g_log.clear();
        g_ids.clear();
    }
    // A frame of 0.02 s runs one physics step, and the tests that count every-step hooks depend on
    // that ratio.
    void steps(int n) {
        for (int i = 0; i < n; ++i) e.frame(0.02);
    }
    // Gravity is off so that a ball stays where the test puts it, and a pair begins or ends only
    // through what the test does. The radius of 0.25 is what the distances in the tests are worked
    // out from.
    GameObject* ball(const std::string& name, Vec2 pos, bool trigger = false, bool kinematic = false) {
        GameObject* go = e.createObject(name);
        go->transform().setPosition(pos);
        auto* r = go->addComponent<Rigidbody2D>();
        r->setGravityScale(0);
        r->setKinematic(kinematic);
        auto* c = go->addComponent<CircleCollider2D>();
        c->setRadius(0.25f);
        c->setTrigger(trigger);
        go->addComponent<ReviewPhysRec>();
        return go;
    }
    // Without a body the box is static, and Box2D makes no contact between two bodies when neither
    // is dynamic. Pass withBody when the other side is kinematic or static.
    GameObject* box(const std::string& name, Vec2 pos, bool trigger, bool withBody = false) {
        GameObject* go = e.createObject(name);
        go->transform().setPosition(pos);
        if (withBody) go->addComponent<Rigidbody2D>()->setGravityScale(0);
        go->addComponent<BoxCollider2D>()->setTrigger(trigger);
        go->addComponent<ReviewPhysRec>();
        return go;
    }
    ReviewPhysRec* rec(GameObject* go) { return go->getComponent<ReviewPhysRec>(); }
    PhysicsImpl& impl() { return e.physics().impl(); }
    Engine e;
};

}  // namespace

// --- probes ---------------------------------------------------------------------------------

TEST_F(ReviewPhys, TurningKinematicKeepsAPairWithADynamicBody) {
    for (bool toKinematic : {true, false}) {
        SCOPED_TRACE(toKinematic ? "dynamic to kinematic" : "kinematic to dynamic");
        // A new world for each direction; the fixture's own engine stays empty here.
        Engine en;
        g_log.clear();
        GameObject* k = en.createObject("tecla");
        k->addComponent<Rigidbody2D>()->setGravityScale(0);
        k->addComponent<BoxCollider2D>()->setTrigger(true);
        k->addComponent<ReviewPhysRec>();
        GameObject* m = en.createObject("dedo");
        auto* r = m->addComponent<Rigidbody2D>();
        r->setGravityScale(0);
        r->setKinematic(!toKinematic);
        m->addComponent<CircleCollider2D>()->setRadius(0.25f);
        m->addComponent<ReviewPhysRec>();
        en.frame(0.02);
        ASSERT_EQ(count("tecla:overlap begin:dedo"), 1);
        r->setKinematic(toKinematic);
        for (int i = 0; i < 3; ++i) en.frame(0.02);
        EXPECT_EQ(count("tecla:overlap end:dedo"), 0);
        EXPECT_EQ(count("tecla:overlap begin:dedo"), 1);
        // The step that delivers the begin delivers no every-step hook, so one frame before the
        // change and three after it give one begin and three overlaps.
        EXPECT_EQ(count("tecla:overlap:dedo"), 3);
    }
}

TEST_F(ReviewPhys, ANaNTransformDoesNotCrashAndTheObjectComesBack) {
    // NaN reaches transforms from a zero-length direction normalised in a behaviour.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        bool withBody;
        bool circle;
        // Breaks one property of the transform. The test later resets position, turn and scale
        // together, so a case need not say which one it spoiled.
        std::function<void(Transform&)> spoil;
    };
    const Case cases[] = {
        {"static box, NaN position", false, false, [=](Transform& t) { t.setPosition({nan, nan, 0}); }},
        {"body with a box, NaN position", true, false, [=](Transform& t) { t.setPosition({nan, 0, 0}); }},
        {"body with a circle, NaN position", true, true, [=](Transform& t) { t.setPosition({nan, 0, 0}); }},
        {"static box, NaN turn", false, false, [=](Transform& t) { t.setEulerAngles({0, 0, nan}); }},
        {"static box, NaN scale", false, false, [=](Transform& t) { t.setLocalScale({nan, 1, 1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The block runs in a child process, so a crash or a failed Box2D assertion fails this
        // case alone and the loop goes on. The object starts 3 units from the trigger and is
        // finally put on top of it: exit code 0 means exactly one touching pair, 3 means the
        // object came back without its pair or with extra ones.
        EXPECT_EXIT(
            {
                Engine en;
                GameObject* go = en.createObject("coisa");
                if (c.withBody) go->addComponent<Rigidbody2D>()->setGravityScale(0);
                if (c.circle)
                    go->addComponent<CircleCollider2D>();
                else
                    go->addComponent<BoxCollider2D>();
                GameObject* other = en.createObject("outra");
                other->transform().setPosition({3, 0, 0});
                other->addComponent<Rigidbody2D>()->setGravityScale(0);
                other->addComponent<BoxCollider2D>()->setTrigger(true);
                en.frame(0.02);
                c.spoil(go->transform());
                for (int i = 0; i < 3; ++i) en.frame(0.02);
                go->transform().setPosition({3, 0, 0});
                go->transform().setEulerAngles({0, 0, 0});
                go->transform().setLocalScale({1, 1, 1});
                for (int i = 0; i < 3; ++i) en.frame(0.02);
                std::exit(en.physics().touchingPairs() == 1 ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(ReviewPhys, AColliderSquashedToNothingIsNotPickedEvenAtItsCentre) {
    // Box2D gives it no fixture; picking must agree, or an invisible collider blocks a press.
    GameObject* under = box("fundo", {0, 0}, false);
    // Larger than the default colliders and centred on the same point, so it is the right answer
    // to the pick once the squashed one is ruled out.
    under->getComponent<BoxCollider2D>()->setSize({4, 4});
    for (const char* kind : {"circle", "box", "polygon"}) {
        SCOPED_TRACE(kind);
        GameObject* c = e.createObject("bolha");
        if (std::string(kind) == "circle") c->addComponent<CircleCollider2D>();
        if (std::string(kind) == "box") c->addComponent<BoxCollider2D>();
        if (std::string(kind) == "polygon") c->addComponent<PolygonCollider2D>();
        // No frame runs between this and the pick, so picking has to take the new scale into
        // account at once and not wait for a physics step.
        c->transform().setLocalScale({0, 0, 1});
        EXPECT_EQ(e.physics().pick({0, 0}), under);
        // Takes this shape out of the way so that the next kind is tested against the big box
        // alone.
        c->setActive(false);
    }
}

TEST_F(ReviewPhys, AContactEndNamesTheBodyOfTheSideThatWentAway) {
    GameObject* floor = box("chao", {0, 0}, false);
    // The bottom of the ball is at 0.7 - 0.25 = 0.45, a little inside the box, so the contact
    // begins on the first step.
    GameObject* b = ball("bola", {0, 0.7f});
    steps(1);
    ASSERT_EQ(count("chao:contact begin:bola"), 1);
    b->getComponent<CircleCollider2D>()->setEnabled(false);
    // No step has run since the collider was disabled: the end is delivered from inside
    // setEnabled, which is why code that changes colliders must expect hooks to run during the
    // call.
    ASSERT_EQ(count("chao:contact end:bola"), 1);
    // The floor has no body, so the body in its report can only be that of the other side, and it
    // must still be filled in although that side's collider is already off.
    EXPECT_EQ(rec(floor)->lastEnd.rigidbody, b->getComponent<Rigidbody2D>());
}

TEST_F(ReviewPhys, APoolOfObjectsLeavesNothingBehind) {
    // More pairs than the world keeps room for, made and destroyed again and again.
    const int base = impl().world.GetBodyCount();
    GameObject* t = box("faixa", {90, 0}, true);
    // Centred at x = 90 and 200 wide, the strip covers -10 to 190, which takes in the last ball at
    // 0.6 * 299 = 179.4.
    t->getComponent<BoxCollider2D>()->setSize({200, 1});
    for (int round = 0; round < 4; ++round) {
        std::vector<GameObject*> made;
        // Balls 0.6 apart with a diameter of 0.5 do not touch one another, so the 300 pairs
        // expected below are all between a ball and the strip.
        for (int i = 0; i < 300; ++i) made.push_back(ball("p" + std::to_string(i), {0.6f * i, 0}));
        steps(1);
        EXPECT_EQ(e.physics().touchingPairs(), 300);
        for (GameObject* g : made) e.destroy(g);
        steps(1);
    }
    EXPECT_EQ(impl().world.GetBodyCount(), base + 1) << "only the strip's own static body";
    // The strip has a collider but no Rigidbody2D, so after the last round one collider remains
    // while the body and pair records must be empty.
    EXPECT_EQ(impl().pairs.size(), 0u);
    EXPECT_EQ(impl().bodies.size(), 0u);
    EXPECT_EQ(impl().colliders.size(), 1u);
    // The name p299 is used again in each of the four rounds, so one begin and one end a round
    // make four of each.
    EXPECT_EQ(count("faixa:overlap begin:p299"), 4);
    EXPECT_EQ(count("faixa:overlap end:p299"), 4);
}

// --- hooks that change the world ----------------------------------------------------------------

namespace {

// Checks one observer's overlap hooks: per other collider, begin, then every-step hooks, then
// end, never one without the other; returns the first fault, or "" when all is well.
std::string ledgerFault(const std::vector<std::string>& log, const std::string& observer, bool allClosed) {
    std::map<std::string, bool> open;
    // The colon is part of the prefix so that an observer whose name begins another's, such as
    // tecla1 and tecla10, does not take the other's entries.
    const std::string pre = observer + ":";
    for (const std::string& s : log) {
        if (s.rfind(pre, 0) != 0) continue;
        const std::size_t k = s.find(':', pre.size());
        const std::string hook = s.substr(pre.size(), k - pre.size());
        const std::string other = s.substr(k + 1);
        // A collider not heard of before starts as closed, since the map creates the flag as
        // false.
        bool& o = open[other];
        if (hook == "overlap begin" || hook == "contact begin") {
            if (o) return "a second begin without an end: " + s;
            o = true;
        } else if (hook == "overlap end" || hook == "contact end") {
            if (!o) return "an end without a begin: " + s;
            o = false;
        } else if (!o) {
            return "an every-step hook outside begin and end: " + s;
        }
    }
    // Asked for only once nothing should still be touching; in the middle of a scenario an open
    // pair is legitimate.
    if (allClosed)
        for (auto& [other, o] : open)
            if (o) return "no end for " + other;
    return "";
}

}  // namespace

// Each case lets the actor do one disruptive thing from inside its own hook, while the dispatcher
// is still at work. The target never acts; its log must stay balanced whatever becomes of the
// actor.
TEST_F(ReviewPhys, HooksMayDestroyDeactivateCloneAndReparentWhileTheOtherSideKeepsABalancedBook) {
    struct Case {
        const char* what;
        const char* hook;  // the actor's hook that acts, once
        std::function<void(Engine&, GameObject& self)> act;
        // At 0.05 a frame runs more than one step, so a further step follows the action before the
        // frame is over.
        double dt = 0.02;
    };
    int serial = 0;
    // Each copy gets its own name, so a fault reported for the target shows which copy it
    // concerns.
    auto uniqueClone = [&](Engine& en, GameObject& self, Vec3 at) {
        GameObject* c = en.clone(self, at, Quat::identity());
        c->setName("copia" + std::to_string(++serial));
        return c;
    };
    const std::vector<Case> cases = {
        {"destroy itself", "overlap begin", [](Engine& en, GameObject& g) { en.destroy(&g); }},
        {"destroy itself, two steps a frame", "overlap begin", [](Engine& en, GameObject& g) { en.destroy(&g); }, 0.05},
        {"deactivate itself", "overlap begin", [](Engine&, GameObject& g) { g.setActive(false); }},
        {"deactivate and reactivate itself", "overlap begin",
         [](Engine&, GameObject& g) {
             g.setActive(false);
             g.setActive(true);
         }},
        {"disable and enable its collider", "overlap",
         [](Engine&, GameObject& g) {
             g.getComponent<Collider2D>()->setEnabled(false);
             g.getComponent<Collider2D>()->setEnabled(true);
         }},
        {"toggle its trigger flag twice", "overlap begin",
         [](Engine&, GameObject& g) {
             g.getComponent<Collider2D>()->setTrigger(true);
             g.getComponent<Collider2D>()->setTrigger(false);
         }},
        {"destroy its body", "overlap begin",
         [](Engine& en, GameObject& g) { en.destroy(g.getComponent<Rigidbody2D>()); }},
        {"disable its body", "overlap", [](Engine&, GameObject& g) { g.getComponent<Rigidbody2D>()->setEnabled(false); }},
        {"turn kinematic", "overlap", [](Engine&, GameObject& g) { g.getComponent<Rigidbody2D>()->setKinematic(true); }},
        {"squash to nothing and back", "overlap",
         [](Engine&, GameObject& g) {
             g.transform().setLocalScale({0, 0, 1});
             g.transform().setLocalScale({1, 1, 1});
         }},
        {"clone itself in place", "overlap begin",
         [&](Engine& en, GameObject& g) { uniqueClone(en, g, g.transform().position()); }},
        {"clone itself and destroy itself", "overlap",
         [&](Engine& en, GameObject& g) {
             uniqueClone(en, g, g.transform().position());
             en.destroy(&g);
         }},
        {"make and destroy a body at once", "overlap begin",
         [](Engine& en, GameObject& g) {
             GameObject* n = en.createObject("nova");
             n->transform().setPosition(g.transform().position());
             n->addComponent<Rigidbody2D>()->setGravityScale(0);
             n->addComponent<CircleCollider2D>();
             en.destroy(n);
         }},
        {"add a second collider", "overlap begin",
         [](Engine&, GameObject& g) { g.addComponent<BoxCollider2D>()->setSize({0.2f, 0.2f}); }},
        {"move under a far parent", "overlap",
         [](Engine& en, GameObject& g) {
             GameObject* p = en.createObject("longe");
             p->transform().setPosition({20, 0, 0});
             g.transform().setParent(&p->transform(), false);
         }},
        {"clone itself back in from its end", "overlap end",
         [&](Engine& en, GameObject& g) {
             if (serial < 3) uniqueClone(en, g, {0, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine en;
        g_log.clear();
        g_ids.clear();
        serial = 0;
        GameObject* o = en.createObject("alvo");
        // The target is dynamic so that the pair may live on when an action leaves the actor
        // static or kinematic, and a trigger so that nothing is pushed apart.
        o->addComponent<Rigidbody2D>()->setGravityScale(0);
        o->addComponent<BoxCollider2D>()->setSize({4, 4});
        o->getComponent<BoxCollider2D>()->setTrigger(true);
        o->addComponent<ReviewPhysRec>();
        GameObject* a = en.createObject("ator");
        a->transform().setPosition({6, 0, 0});
        a->addComponent<Rigidbody2D>()->setGravityScale(0);
        a->addComponent<CircleCollider2D>()->setRadius(0.25f);
        auto* r = a->addComponent<ReviewPhysRec>();
        bool done = false;
        r->act = [&](ReviewPhysRec& self, const std::string& hook, Collider2D& other) {
            // Only a hook about the target counts, because the actor may also meet its own copies
            // or the objects it makes.
            if (done || hook != c.hook || other.name() != "alvo") return;
            // Set before the action, because an action such as setActive(false) can deliver
            // further hooks before it returns, and those must not start it again.
            done = true;
            c.act(en, self.gameObject());
        };
        // The target spans -2 to 2 and the actor waits at x = 6, so this step finds them apart and
        // the begin comes only after the move.
        en.frame(0.02);
        a->transform().setPosition({0, 0, 0});  // in
        for (int i = 0; i < 4; ++i) en.frame(c.dt);
        // Only root objects are moved, since an actor put under a far parent travels with it. For
        // the case that waits for an overlap end, this move is what sets the action off.
        for (auto& obj : en.objects())  // out, whatever is left of it
            if (obj.get() != o && obj->transform().parent() == nullptr) obj->transform().setPosition({40, 0, 0});
        for (int i = 0; i < 3; ++i) en.frame(c.dt);
        // Without this a case whose hook never came would pass without having tested anything.
        EXPECT_TRUE(done);
        // Open pairs are allowed here: a clone made during the end hook is back inside the target.
        EXPECT_EQ(ledgerFault(g_ids, "alvo", false), "");
        // With all but the target gone, each pair must have been closed. The frame after the loop
        // comes before the check so that the removal is complete.
        for (auto& obj : en.objects())
            if (obj.get() != o) en.destroy(obj.get());
        en.frame(c.dt);
        EXPECT_EQ(ledgerFault(g_ids, "alvo", true), "");
        EXPECT_EQ(en.physics().touchingPairs(), 0);
    }
}

// --- kinematic markers and per-collider pairs ---------------------------------------------------

TEST_F(ReviewPhys, FingerMarkersMovedEveryFrameBeginAndEndOncePerKeyAndFinger) {
    // Without a main camera screen pixels are world units.
    auto* kb = e.createObject("teclado")->addComponent<ReviewPhysKeyboard>();
    for (int i = 0; i < 3; ++i) {
        GameObject* m = e.createObject("marcador" + std::to_string(i));
        auto* r = m->addComponent<Rigidbody2D>();
        // Kinematic markers can pair with the keys only because the keys are made with dynamic
        // bodies.
        r->setKinematic(true);
        m->addComponent<CircleCollider2D>()->setRadius(0.2f);
        // An active marker would sit at the origin, on top of key 0, and begin an overlap before
        // any finger had landed.
        m->setActive(false);
        kb->markers.push_back(m);
    }
    for (int k = 0; k < 5; ++k) box("tecla" + std::to_string(k), {2.f * k, 0}, true, true);
    const double dt = 1.0 / 60;
    Input& in = e.input();
    // Two fingers slide across the row in opposite directions, one frame at a time.
    in.touchDown(1001, {-1, 0});
    in.touchDown(1002, {9, 0.1f});
    e.frame(dt);
    // One hundred moves of 0.1 take the first finger from x = -1 to 9 and the second from 9 to -1,
    // so each crosses all five keys. At 60 frames a second some frames hold no 0.02 s step, and
    // the counts must not suffer from it.
    for (int f = 1; f <= 100; ++f) {
        in.touchMove(1001, {-1 + 0.1f * f, 0});
        in.touchMove(1002, {9 - 0.1f * f, 0.1f});
        e.frame(dt);
    }
    in.touchUp(1001);
    in.touchUp(1002);
    for (int f = 0; f < 3; ++f) e.frame(dt);
    // One finger lifts off key 1 as another lands on key 3 in the same frame (the newcomer would
    // take the pointer, so it waits a frame and gets id 0); a third lands on key 1 (id 1).
    in.touchDown(1003, {2, 0});
    for (int f = 0; f < 4; ++f) e.frame(dt);
    in.touchUp(1003);
    // Marker 0 was switched off on key 1 and now wakes for key 3. If its old place were seen by a
    // step, key 1 would count a third begin for it.
    in.touchDown(1004, {6, 0});
    for (int f = 0; f < 4; ++f) e.frame(dt);
    in.touchDown(1005, {2, 0});
    for (int f = 0; f < 4; ++f) e.frame(dt);
    in.touchUp(1004);
    in.touchUp(1005);
    for (int f = 0; f < 4; ++f) e.frame(dt);

    // The slide gives one for each key and marker. Then finger 1003 puts marker 0 on key 1, 1004
    // puts marker 0 on key 3 and 1005 puts marker 1 on key 1, which raises exactly those three
    // counts to two.
    const int expected[5][2] = {{1, 1}, {2, 2}, {1, 1}, {2, 1}, {1, 1}};  // per key: marker 0, marker 1
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("tecla" + std::to_string(k));
        const std::string key = "tecla" + std::to_string(k) + ":overlap ";
        for (int m = 0; m < 2; ++m) {
            EXPECT_EQ(count(key + "begin:marcador" + std::to_string(m)), expected[k][m]);
            EXPECT_EQ(count(key + "end:marcador" + std::to_string(m)), expected[k][m]);
        }
        // No more than two fingers are down at once, so id 2 is not handed out; an entry here
        // would mean that ids are not reused.
        EXPECT_EQ(countPrefix(key + "begin:marcador2"), 0);
        EXPECT_EQ(ledgerFault(g_ids, "tecla" + std::to_string(k), true), "");
    }
    EXPECT_EQ(e.physics().touchingPairs(), 0);
}

TEST_F(ReviewPhys, TwoCollidersOfOneObjectOnOneTriggerAreTwoPairs) {
    // As in mainstream engines, pairs are per collider: the trigger hears each collider.
    GameObject* t = box("gatilho", {0, 0}, true);
    t->getComponent<BoxCollider2D>()->setSize({3, 3});
    GameObject* b = ball("carro", {6, 0});
    // The wheel has no body of its own, so its collider belongs to the car's body, yet the trigger
    // must hear it under the name roda.
    GameObject* wheel = e.createObject("roda", &b->transform());
    wheel->transform().setLocalPosition({0.5f, 0, 0});
    wheel->addComponent<CircleCollider2D>()->setRadius(0.2f);
    b->addComponent<BoxCollider2D>()->setSize({0.3f, 0.3f});
    steps(1);
    b->transform().setPosition({0, 0, 0});
    steps(2);
    EXPECT_EQ(count("gatilho:overlap begin:carro"), 2) << "its circle and its box";
    EXPECT_EQ(count("gatilho:overlap begin:roda"), 1);
    EXPECT_EQ(count("carro:overlap begin:gatilho"), 2) << "the body's object hears both of its own";
    // Of the two steps the first delivers the begins and the second the overlaps, one for each of
    // the car's own two colliders.
    EXPECT_EQ(count("gatilho:overlap:carro"), 2);
    b->getComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_EQ(count("gatilho:overlap end:carro"), 1) << "one of the two ends";
    b->transform().setPosition({6, 0, 0});
    steps(1);
    EXPECT_EQ(count("gatilho:overlap end:carro"), 2);
    EXPECT_EQ(count("gatilho:overlap end:roda"), 1);
}

// --- pointer and fingers ------------------------------------------------------------------------

TEST_F(ReviewPhys, APressedObjectDeactivatedDuringThePressGetsNothingMoreEvenIfItComesBack) {
    // No camera: screen pixels are world units.
    GameObject* b = e.createObject("botao");
    b->addComponent<BoxCollider2D>();
    b->addComponent<ReviewPhysPointer>();
    Input& in = e.input();
    in.pointerDown({0, 0});
    e.frame(1.0 / 60);
    b->setActive(false);
    e.frame(1.0 / 60);
    b->setActive(true);
    e.frame(1.0 / 60);
    in.pointerUp();
    e.frame(1.0 / 60);
    // Comparing the whole log also rules out a drag or a release, both while the button was off
    // and after it came back with the pointer still down.
    EXPECT_EQ(g_log, (std::vector<std::string>{"botao:press"}));
    EXPECT_FALSE(in.releasedOverPressed());
}

TEST_F(ReviewPhys, TheLastWordOfAFingerMovesThePointerAndItsTouch) {
    struct Case {
        const char* what;
        std::function<void(Input&)> feed;  // finger 5 is down at (10, 10) and is the pointer
        Vec2 pointer;
        Vec2 touch;
    };
    // SDL gives finger positions as fractions of the window, so 0.5, 0.5 becomes (640, 360) in the
    // case below. The finger id is the same 5 that touchDown was given, so the event reaches the
    // finger already down.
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
        // A lifted finger is still listed for the frame that reports its end, which is what lets
        // the second case read its last position.
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.touch(0).position, c.touch);
    }
}

TEST_F(ReviewPhys, ACancelDoesNotHideTheBeganFrameOfAFingerThatJustLanded) {
    Input& in = e.input();
    in.touchDown(1, {10, 10});  // the pointer
    e.frame(1.0 / 60);
    in.touchDown(2, {50, 50});
    // Comes before any frame has shown finger 2, so its landing and its cancel are both waiting
    // when the next frame starts.
    in.cancelAll();
    e.frame(1.0 / 60);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Began) << "each finger shows one change a frame";
    e.frame(1.0 / 60);
    // Looked up by finger id and not by index, because the list may shift once the first finger
    // has dropped out.
    ASSERT_NE(in.findTouch(1), nullptr);
    EXPECT_EQ(in.findTouch(1)->phase, TouchPhase::Canceled) << "then canceled";
}

TEST_F(ReviewPhys, MixedMouseAndFingerEventsNeverLeaveAStuckPointerOrFinger) {
    GameObject* b = e.createObject("botao");
    b->addComponent<BoxCollider2D>()->setSize({400, 400});
    b->addComponent<ReviewPhysPointer>();
    Input& in = e.input();
    Random rnd;
    // A fixed seed makes the same sequence each run, so the frame number in a failure can be
    // reproduced.
    rnd.seed(7);
    // This flag and the list below mirror what has been sent, so that the test does not lift a
    // finger that is up or press a mouse that is down.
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
            // A draw whose own condition fails falls through to the later branches. A 0 while the
            // mouse is held becomes a finger down, or a finger up if that finger is already down;
            // a 5 with the finger up does nothing.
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
            } else if (what == 9 && rnd.range(0, 20) == 0) {
                in.cancelAll();
                mouse = false;
                down.clear();
            }
        }
        e.frame(1.0 / 60);
        // A press and a release sent between two frames must be spread over separate frames, or
        // code polling both flags could not tell their order.
        ASSERT_FALSE(in.pointerPressed() && in.pointerReleased()) << "frame " << f;
        presses += in.pointerPressed();
        releases += in.pointerReleased();
        std::vector<int> ids;
        for (int i = 0; i < in.touchCount(); ++i) ids.push_back(in.touch(i).fingerId);
        // Sorting puts equal ids side by side, so one adjacent pair is enough to show that two
        // live fingers share an id.
        std::sort(ids.begin(), ids.end());
        ASSERT_TRUE(std::adjacent_find(ids.begin(), ids.end()) == ids.end()) << "frame " << f;
        // Lifted fingers stay listed until their end has been shown, so the count is given a bound
        // and not compared with the size of down.
        ASSERT_LE(in.touchCount(), 12) << "frame " << f;
    }
    if (mouse) in.pointerUp();
    for (int key : down) in.touchUp(key);
    // Lets everything still queued come out, one change a frame, before the totals are compared.
    for (int f = 0; f < 40; ++f) {
        e.frame(1.0 / 60);
        presses += in.pointerPressed();
        releases += in.pointerReleased();
    }
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(presses, releases);
    // The button covers -200 to 200 while points range over -300 to 300, so some presses miss it.
    // Its releases are therefore compared with its own presses and not with the totals.
    EXPECT_EQ(count("botao:press"), count("botao:release"));
}

TEST_F(ReviewPhys, AContactOverSeveralPartsKeepsItsPointFreshEveryStep) {
    // The floor is one concave collider, cut into parts; the ball rolls from one part to the next.
    GameObject* floor = e.createObject("chao");
    auto* poly = floor->addComponent<PolygonCollider2D>();
    // The top is flat at y = 0 apart from a dip 0.02 deep between x = -0.5 and 0.5, which makes
    // the outline concave and forces the cut into parts.
    poly->setPoints({{-8, -1}, {8, -1}, {8, 0}, {0.5f, 0}, {0, -0.02f}, {-0.5f, 0}, {-8, 0}});
    // With no friction on either side the ball keeps its speed across the floor.
    poly->setFriction(0);
    GameObject* b = e.createObject("bola");
    b->transform().setPosition({-3, 0.5f, 0});
    auto* r = b->addComponent<Rigidbody2D>();
    b->addComponent<CircleCollider2D>()->setRadius(0.5f);
    b->getComponent<CircleCollider2D>()->setFriction(0);
    auto* probe = b->addComponent<ReviewPhysContact>();
    // Gravity is left on here, and these steps settle the ball on the floor before it is sent off.
    steps(10);
    r->setVelocity({6, 0});
    float worst = 0, worstAt = 0;
    // At speed 6 a step covers 0.12, so the 6 units to x = 3 take about 50 steps; 60 is a limit in
    // case the ball gets stuck.
    for (int i = 0; i < 60 && b->transform().position().x < 3; ++i) {
        const int before = probe->steps;
        steps(1);
        // In a step without a contact hook last still holds an older point, which would be
        // measured wrongly against the new position.
        if (probe->steps == before) continue;
        const float off = std::fabs(probe->last.point.x - b->transform().position().x);
        if (off > worst) {
            worst = off;
            worstAt = b->transform().position().x;
        }
    }
    // A point left over from just one step before would trail by about 0.12 and fail, while the
    // slope of the dip shifts the true point by only about 0.02.
    EXPECT_LT(worst, 0.1f) << "the contact point stays under the ball; worst at x = " << worstAt;
}
