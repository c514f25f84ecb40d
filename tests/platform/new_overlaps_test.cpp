// Overlaps of colliders made or enabled during a frame: they begin at the end of that frame's
// hooks, with or without a physics step in it, and the next step takes them over without a
// second begin. What the step would never pair never begins; moves, ends and contacts keep to
// the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/api.h"

using namespace eng;

namespace {

std::vector<std::string> g_hooks;

// Writes "object:hook:other" for every overlap and contact hook, and "object:start".
class HookLog : public Behaviour {
public:
    std::function<void(HookLog&, Collider2D& other)> onBegin;
    void start() override { g_hooks.push_back(name() + ":start"); }
    void onOverlapBegin(Collider2D& o) override {
        note("overlap begin", o);
        if (onBegin) onBegin(*this, o);
    }
    void onOverlap(Collider2D& o) override { note("overlap", o); }
    void onOverlapEnd(Collider2D& o) override { note("overlap end", o); }
    void onContactBegin(const Collision2D& c) override { note("contact begin", *c.collider); }
    void onContact(const Collision2D& c) override { note("contact", *c.collider); }
    void onContactEnd(const Collision2D& c) override { note("contact end", *c.collider); }

private:
    void note(const char* what, Collider2D& o) { g_hooks.push_back(name() + ":" + what + ":" + o.name()); }
};
ENG_BEHAVIOUR(HookLog)

// Runs one action from its every-frame or after-every-frame hook, once.
class FrameAction : public Behaviour {
public:
    std::function<void(Engine&)> inUpdate, inLateUpdate;
    void update() override { once(inUpdate); }
    void lateUpdate() override { once(inLateUpdate); }

private:
    void once(std::function<void(Engine&)>& f) {
        if (!f) return;
        auto run = std::move(f);
        f = nullptr;
        run(engine());
    }
};
ENG_BEHAVIOUR(FrameAction)

int seen(const std::string& entry) { return static_cast<int>(std::count(g_hooks.begin(), g_hooks.end(), entry)); }

std::vector<std::string> without(const std::vector<std::string>& log, const std::string& hook) {
    std::vector<std::string> out;
    for (const std::string& s : log)
        if (s.find(":" + hook + ":") == std::string::npos) out.push_back(s);
    return out;
}

// A small world: "bola", a floating dynamic ball with a log at (0, 0), and the object that
// runs the frame's action.
struct World {
    Engine e;
    GameObject* bola = nullptr;
    GameObject* other = nullptr;  // what a case prepared
    FrameAction* action = nullptr;

    World() {
        g_hooks.clear();
        bola = e.createObject("bola");
        bola->addComponent<Rigidbody2D>()->setGravityScale(0);
        bola->addComponent<CircleCollider2D>()->setRadius(0.25f);
        bola->addComponent<HookLog>();
        action = e.createObject("acao")->addComponent<FrameAction>();
        e.frame(0.02);  // everything started and stepped once
        g_hooks.clear();
    }
    // A box collider on a new object at (0, 0); optionally with a body of its own.
    static GameObject* caixa(Engine& en, bool trigger, const char* body = nullptr, Transform* parent = nullptr) {
        GameObject* go = en.createObject("caixa", parent);
        if (body) {
            auto* r = go->addComponent<Rigidbody2D>();
            r->setGravityScale(0);
            r->setKinematic(std::string(body) == "kinematic");
        }
        go->addComponent<BoxCollider2D>()->setTrigger(trigger);
        return go;
    }
    // Frames of `dt` until one of them holds a physics step.
    void untilAStep(double dt) {
        const int before = e.physics().stepsTaken();
        while (e.physics().stepsTaken() == before) e.frame(dt);
    }
};

}  // namespace

// The landing finger's case, whatever makes the collider appear and whether or not the frame
// steps: the begin comes in that frame, the next step goes on with every-step hooks only, and
// the end still waits for the step after the pair comes apart.
TEST(NewOverlaps, AColliderMadeOrEnabledInAFrameBeginsInThatFrame) {
    struct Case {
        const char* what;
        std::function<void(World&)> prepare;  // between frames, before the frame under test
        std::function<void(World&)> act;      // from the frame's hooks
        std::vector<std::string> begins;
    };
    const Case cases[] = {
        {"trigger made in an every-frame hook", nullptr,
         [](World& w) { w.action->inUpdate = [](Engine& en) { World::caixa(en, true); }; },
         {"bola:overlap begin:caixa"}},
        {"trigger made where the ball was moved to in the same frame", nullptr,
         [](World& w) {
             GameObject* b = w.bola;
             w.action->inUpdate = [b](Engine& en) {
                 b->transform().setPosition({5, 0, 0});
                 World::caixa(en, true)->transform().setPosition({5.5f, 0, 0});
             };
         },
         {"bola:overlap begin:caixa"}},
        {"solid body made in an after-every-frame hook over a trigger",
         [](World& w) {
             w.bola->getComponent<CircleCollider2D>()->setTrigger(true);
             w.bola->getComponent<Rigidbody2D>()->setKinematic(true);
         },
         [](World& w) { w.action->inLateUpdate = [](Engine& en) { World::caixa(en, false, "dynamic"); }; },
         {"bola:overlap begin:caixa"}},
        {"disabled trigger enabled in an every-frame hook",
         [](World& w) {
             w.other = World::caixa(w.e, true);
             w.other->addComponent<HookLog>();
             w.e.frame(0.02);
             w.other->getComponent<BoxCollider2D>()->setEnabled(false);
             w.e.frame(0.02);
         },
         [](World& w) {
             GameObject* c = w.other;
             w.action->inUpdate = [c](Engine&) { c->getComponent<BoxCollider2D>()->setEnabled(true); };
         },
         {"bola:overlap begin:caixa", "caixa:overlap begin:bola"}},
        {"object activated in an every-frame hook",
         [](World& w) {
             w.other = World::caixa(w.e, true);
             w.other->addComponent<HookLog>();
             w.e.frame(0.02);
             w.other->setActive(false);
             w.e.frame(0.02);
         },
         [](World& w) {
             GameObject* c = w.other;
             w.action->inUpdate = [c](Engine&) { c->setActive(true); };
         },
         {"bola:overlap begin:caixa", "caixa:overlap begin:bola"}},
    };
    for (const Case& c : cases)
        for (double dt : {0.02, 0.01}) {  // a frame with a step before its hooks, and one without
            SCOPED_TRACE(std::string(c.what) + (dt < 0.02 ? ", no step" : ", after a step"));
            World w;
            if (c.prepare) c.prepare(w);
            g_hooks.clear();
            c.act(w);
            const int steps = w.e.physics().stepsTaken();
            w.e.frame(dt);
            ASSERT_EQ(w.e.physics().stepsTaken() - steps, dt < 0.02 ? 0 : 1);
            EXPECT_EQ(without(g_hooks, "start"), c.begins) << "begun in the frame, older collider's object first";

            g_hooks.clear();
            w.untilAStep(0.01);
            w.untilAStep(0.01);
            EXPECT_EQ(seen("bola:overlap begin:caixa"), 0) << "no second begin when the step takes it over";
            EXPECT_EQ(seen("bola:overlap:caixa"), 2) << "every step while it touches";
            EXPECT_EQ(seen("bola:overlap end:caixa"), 0);

            // Apart again: the end comes after the next step, as any end does.
            g_hooks.clear();
            w.bola->transform().setPosition({20, 0, 0});
            w.e.frame(0.01);  // just after a step: this one has none
            EXPECT_EQ(seen("bola:overlap end:caixa"), 0) << "not before a step";
            w.untilAStep(0.01);
            EXPECT_EQ(seen("bola:overlap end:caixa"), 1);
            EXPECT_EQ(seen("bola:overlap:caixa"), 0);
        }
}

// Pairs the step would never make are never begun early (they would end at once), moves keep
// to the steps, and a behaviour made with its collider starts before its object hears a hook.
TEST(NewOverlaps, WhatTheStepWouldNotBeginNowWaitsOrNeverBegins) {
    struct Case {
        const char* what;
        std::function<void(World&)> act;  // from the frame's every-frame hooks
        std::vector<std::string> later;   // the hooks of the next two steps
    };
    const Case cases[] = {
        {"a trigger moved onto the ball begins at the step",
         [](World& w) {
             GameObject* c = World::caixa(w.e, true);
             c->transform().setPosition({5, 0, 0});
             w.e.frame(0.02);
             w.action->inUpdate = [c](Engine&) { c->transform().setPosition({0, 0, 0}); };
         },
         {"bola:overlap begin:caixa", "bola:overlap:caixa"}},
        {"two solid colliders make a contact at the step",
         [](World& w) { w.action->inUpdate = [](Engine& en) { World::caixa(en, false); }; },
         {"bola:contact begin:caixa", "bola:contact:caixa"}},
        {"a behaviour made with the trigger starts first",
         [](World& w) { w.action->inUpdate = [](Engine& en) { World::caixa(en, true)->addComponent<HookLog>(); }; },
         {"caixa:start", "bola:overlap begin:caixa", "caixa:overlap begin:bola", "bola:overlap:caixa",
          "caixa:overlap:bola"}},
        {"a behaviour added to the ball as the trigger is made starts first",
         [](World& w) {
             GameObject* b = w.bola;
             w.action->inUpdate = [b](Engine& en) {
                 b->addComponent<HookLog>();
                 World::caixa(en, true);
             };
         },
         {"bola:start", "bola:overlap begin:caixa", "bola:overlap begin:caixa", "bola:overlap:caixa",
          "bola:overlap:caixa"}},
        {"a trigger made where the ball was moved away from in the same frame",
         [](World& w) {
             GameObject* b = w.bola;
             w.action->inUpdate = [b](Engine& en) {
                 b->transform().setPosition({5, 0, 0});
                 World::caixa(en, true);
             };
         },
         {}},
        {"a trigger made on the ball's own body",
         [](World& w) {
             GameObject* b = w.bola;
             w.action->inUpdate = [b](Engine& en) { World::caixa(en, true, nullptr, &b->transform()); };
         },
         {}},
        {"a trigger on a body hinged to the ball without collision",
         [](World& w) {
             GameObject* c = w.e.createObject("caixa");
             c->addComponent<Rigidbody2D>()->setGravityScale(0);
             c->addComponent<HingeJoint2D>()->setConnectedBody(w.bola->getComponent<Rigidbody2D>());
             w.e.frame(0.02);
             w.action->inUpdate = [c](Engine&) { c->addComponent<BoxCollider2D>()->setTrigger(true); };
         },
         {}},
        {"a static trigger over a static collider",
         [](World& w) {
             GameObject* s = w.e.createObject("chao");
             s->addComponent<BoxCollider2D>();
             s->addComponent<HookLog>();
             w.bola->transform().setPosition({5, 0, 0});
             w.e.frame(0.02);
             w.action->inUpdate = [](Engine& en) { World::caixa(en, true); };
         },
         {}},
        {"a kinematic trigger over a static trigger",
         [](World& w) {
             GameObject* s = w.e.createObject("chao");
             s->addComponent<BoxCollider2D>()->setTrigger(true);
             s->addComponent<HookLog>();
             w.bola->transform().setPosition({5, 0, 0});
             w.e.frame(0.02);
             w.action->inUpdate = [](Engine& en) { World::caixa(en, true, "kinematic"); };
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        c.act(w);
        g_hooks.clear();
        w.e.frame(0.01);  // no step
        EXPECT_EQ(g_hooks, std::vector<std::string>{}) << "nothing in the frame";
        g_hooks.clear();
        w.untilAStep(0.01);
        w.untilAStep(0.01);
        EXPECT_EQ(g_hooks, c.later);
    }
}

// A pair begun in the frame is a pair like any other: a hook that sends the new collider away
// ends it at the next step; a destroy ends it at the end of the frame, on both sides.
TEST(NewOverlaps, APairBegunInTheFrameEndsLikeAnyOther) {
    {
        SCOPED_TRACE("sent away by the begin");
        World w;
        w.bola->getComponent<HookLog>()->onBegin = [](HookLog&, Collider2D& o) {
            o.transform().setPosition({5, 0, 0});
        };
        w.action->inUpdate = [](Engine& en) { World::caixa(en, true); };
        w.e.frame(0.01);
        EXPECT_EQ(g_hooks, std::vector<std::string>{"bola:overlap begin:caixa"});
        w.untilAStep(0.01);
        w.untilAStep(0.01);
        EXPECT_EQ(g_hooks, (std::vector<std::string>{"bola:overlap begin:caixa", "bola:overlap end:caixa"}));
    }
    {
        SCOPED_TRACE("destroyed before a step");
        World w;
        GameObject* c = nullptr;
        w.action->inUpdate = [&c](Engine& en) { c = World::caixa(en, true); };
        w.e.frame(0.01);
        g_hooks.clear();
        w.action->inUpdate = [&c](Engine& en) { en.destroy(c); };
        const int steps = w.e.physics().stepsTaken();
        w.e.frame(0.005);
        ASSERT_EQ(w.e.physics().stepsTaken(), steps);
        EXPECT_EQ(g_hooks, std::vector<std::string>{"bola:overlap end:caixa"}) << "at the end of the frame";
        g_hooks.clear();
        w.untilAStep(0.01);
        EXPECT_EQ(g_hooks, std::vector<std::string>{});
    }
}
