// Start-up and the menu: the splash, the once-per-run intro, falling decorations, room buttons.
#include "shell/music/musica.h"
#include "shell/navigation/catalogo.h"
#include "shell/navigation/cliquemenu.h"
#include "shell/startup/controlemenu.h"
#include "shell/startup/menugravidade.h"
#include "game_test.h"

using namespace gametest;

TEST(Splash, ClearsTheRunKeysSetsTheFrameRateAndOpensTheMenuAtSplash2) {
    AppRun run(SettingsStore::OwnFolder);
    // Every key gets a non-zero value before the load, so a 0 read later proves that the splash
    // cleared it and the 1 left in "mutar" proves that it did not.
    run->settings().setInt("animmenu", 1);  // left from an earlier run
    run->settings().setInt("intro", 7);
    run->settings().setInt("mutar", 1);     // not the splash's business
    ASSERT_TRUE(run.load("splash"));
    run.frames(1);
    EXPECT_EQ(run->settings().getInt("animmenu"), 0);
    EXPECT_EQ(run->settings().getInt("intro"), 0);
    EXPECT_EQ(run->settings().getInt("mutar"), 1);
    EXPECT_EQ(run->targetFrameRate(), 300);

    eng::Animator* anim = run.object("splash")->getComponent<eng::Animator>();
    ASSERT_NE(anim, nullptr);
    int frames = 1;
    std::string stateBefore;
    // The state is read before each frame runs, so when the loop ends stateBefore holds what the
    // animator showed as the frame that changed the scene began. The frame limit turns a splash
    // that never leaves into a failure instead of a hang.
    while (run.scene() == "splash" && frames < 1200) {
        stateBefore = anim->currentStateName();
        run.frames(1);
        ++frames;
    }
    ASSERT_EQ(run.scene(), "menu");
    // It left in the frame that first saw "splash2", not before.
    EXPECT_EQ(stateBefore, "splash2");
    EXPECT_GE(run->time(), 2.4);
}

// The splash script sits on the curtain's controller here, and 1200 frames is the same limit the
// real splash gets above. The object is added without loading a scene, so the name stays empty
// unless the script opens one.
TEST(Splash, WaitsForeverForAnAnimationThatNeverReachesSplash2) {
    AppRun run;
    ASSERT_TRUE(run.add(R"({"objects": [{"name": "logo", "components": [
        {"type": "Animator", "controller": "menu_transicao"}, {"type": "splash", "splashanim": "."}]}]})").empty());
    run.frames(1200);
    EXPECT_EQ(run.scene(), "");
}

TEST(MenuIntro, FirstVisitOfARunPlaysTheIntroThenShowsTheMenu) {
    AppRun run(SettingsStore::OwnFolder);
    ASSERT_TRUE(run.load("menu"));
    run.frames(1);
    eng::GameObject* intro = run.find("intro");
    ASSERT_NE(intro, nullptr);
    eng::Animator* introAnim = intro->getComponent<eng::Animator>();
    EXPECT_EQ(run.find("menu"), nullptr) << "the menu proper waits for the intro";
    EXPECT_GT(run.withBehaviour("menugravidade").size(), 10u);

    int sawFim = -1;
    // Each pass looks at the animator first and then runs a frame. Until "fim" has been seen the
    // stored key must still be 0; from that pass on the check stops, since the next frame may
    // write the 1.
    for (int f = 0; f < 600 && !run.find("menu"); ++f) {
        if (sawFim < 0 && introAnim->currentStateName() == "fim") sawFim = f;
        if (sawFim < 0) {
            EXPECT_EQ(run->settings().getInt("animmenu"), 0);
        }
        run.frames(1);
    }
    // Had the menu appeared without the intro reaching "fim", the loop would have ended with
    // sawFim still -1.
    ASSERT_GE(sawFim, 0);
    ASSERT_NE(run.find("menu"), nullptr);
    // The intro is switched off, not destroyed, so the pointer taken in the first frame can still
    // be used.
    EXPECT_FALSE(intro->activeSelf());
    EXPECT_EQ(run->settings().getInt("animmenu"), 1);
    // The field keeps what it read on start.
    EXPECT_EQ(run.behaviourOn<controlemenu>("controle")->animmenu, 0);
}

TEST(MenuIntro, LaterVisitShowsTheMenuInTheFirstFrameAndDropsEveryDecoration) {
    AppRun run(SettingsStore::OwnFolder);
    // The key is stored before the load because the scene reads it on start; set later, it would
    // come too late to skip the intro.
    run->settings().setInt("animmenu", 1);
    ASSERT_TRUE(run.load("menu"));
    run.frames(1);
    ASSERT_NE(run.find("menu"), nullptr);
    // The intro is already inactive by now, so it is searched for in the whole object list and not
    // through find.
    eng::GameObject* intro = nullptr;
    for (auto& o : run->objects())
        if (o->name() == "intro") intro = o.get();
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->activeSelf());
    EXPECT_TRUE(run.withBehaviour("menugravidade").empty()) << "decorations of a later visit go on start";
    run.frames(5);
    EXPECT_NE(run.find("menu"), nullptr);
}

TEST(MenuGravity, GravityAndSpinAreDrawnFromTheFieldsBounds) {
    AppRun run;
    run.addCamera();
    struct Case {
        float lo, hi, spin;
    };
    // Equal bounds pin the gravity to one value, unequal ones leave a range, and each kind is
    // tried with and without spin. Twelve decorations a case give torques of both signs a chance
    // to turn up.
    const Case cases[] = {{0.4f, 0.4f, 0}, {0.2f, 0.9f, 0}, {0.3f, 0.6f, 25}, {1, 1, 25}};
    std::vector<menugravidade*> decos;
    for (const Case& c : cases)
        for (int i = 0; i < 12; ++i) {
            std::string j = R"({"objects": [{"name": "deco", "position": [)" + std::to_string(i) + R"(, 4],
                "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true},
                {"type": "menugravidade", "minimogravidade": )" + std::to_string(c.lo) +
                            R"(, "maximogravidade": )" + std::to_string(c.hi) + R"(, "rotacao": )" +
                            std::to_string(c.spin) + "}]}]}";
            ASSERT_TRUE(run.add(j).empty());
            // All the decorations share one name, so the one just added is taken from the end of
            // the object list. The vector keeps the order of the cases, and k below walks it in
            // that same order.
            decos.push_back(run->objects().back()->getComponent<menugravidade>());
        }
    // A torque shows as angular velocity only once the physics has stepped, so a few frames run
    // before the bodies are read. That is too short for a fall from y = 4 to the line at -12.
    run.frames(3);
    std::size_t k = 0;
    for (const Case& c : cases) {
        int turningLeft = 0, turningRight = 0;
        for (int i = 0; i < 12; ++i, ++k) {
            menugravidade* m = decos[k];
            ASSERT_TRUE(m->rb2d);
            float g = m->rb2d->gravityScale();
            EXPECT_GE(g, c.lo);
            EXPECT_LE(g, c.hi);
            float w = m->rb2d->angularVelocity();
            if (c.spin == 0) {
                EXPECT_FLOAT_EQ(w, 0) << "no spin without rotacao";
            }
            // Spins within 0.01 of zero count for neither side.
            if (w > 0.01f) ++turningLeft;
            if (w < -0.01f) ++turningRight;
            EXPECT_EQ(m->menu, 0);
        }
        if (c.spin > 0) {
            EXPECT_GT(turningLeft, 0) << "torques are drawn from both sides";
            EXPECT_GT(turningRight, 0);
        }
    }
    // Equal bounds give exactly that gravity.
    EXPECT_FLOAT_EQ(decos[0]->rb2d->gravityScale(), 0.4f);
}

// One decoration has no gravity and rests 0.1 above the line, the other falls towards it from -11.
// The pair shows that crossing -12 is what removes a decoration, and not its age.
TEST(MenuGravity, GoesBelowMinusTwelveAndNotBefore) {
    AppRun run;
    run.addCamera();
    ASSERT_TRUE(run.add(R"({"objects": [
        {"name": "parada", "position": [0, -11.9], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "menugravidade", "minimogravidade": 0, "maximogravidade": 0}]},
        {"name": "caindo", "position": [2, -11], "components": [{"type": "Rigidbody2D"},
            {"type": "menugravidade", "minimogravidade": 1, "maximogravidade": 1}]}]})").empty());
    eng::GameObject* falling = run.find("caindo");
    bool gone = false;
    for (int f = 0; f < 300 && !gone; ++f) {
        // The height is read before the frame. A decoration that begins a frame below -12 must be
        // gone when that frame ends, so one that is still there must have begun at -12 or higher.
        float y = falling->transform().position().y;
        run.frames(1);
        gone = run.find("caindo") == nullptr;
        if (gone) {
            EXPECT_LT(y, -11.0f);
        } else {
            EXPECT_GE(y, -12.0f) << "still there at y < -12 after a frame";
        }
    }
    EXPECT_TRUE(gone);
    ASSERT_NE(run.find("parada"), nullptr) << "a decoration resting above the line stays";
    EXPECT_NEAR(run.object("parada")->transform().position().y, -11.9f, 1e-4f);
}

// At y = 3 the decoration is far above the line at -12, so only the stored key can explain its
// going. It is still found right after being added and goes in the first frame.
TEST(MenuGravity, IntroAlreadySeenDestroysTheDecorationOnStart) {
    AppRun run;
    run->settings().setInt("animmenu", 1);
    ASSERT_TRUE(run.add(R"({"objects": [{"name": "deco", "position": [0, 3], "components": [{"type": "Rigidbody2D"},
        {"type": "menugravidade", "minimogravidade": 0.5, "maximogravidade": 0.5, "rotacao": 10}]}]})").empty());
    ASSERT_NE(run.find("deco"), nullptr);
    run.frames(1);
    EXPECT_EQ(run.find("deco"), nullptr);
}

TEST(RoomButton, ClickAndTransitionAtOnceRoomOnlyAtFim) {
    struct Case {
        std::string button;
        std::string room;  // "" : nothing loads
    };
    // The cases come from the catalogue, so a room added there is tested without a change here.
    // The extra button is numbered one past the last, "quar5" with four rooms, and its empty room
    // means the full transition must play and still open nothing.
    std::vector<Case> cases;
    for (const catalogo::Quarto& q : catalogo::quartos()) cases.push_back({q.janela, q.cena});
    cases.push_back({"quar" + num(static_cast<int>(catalogo::quartos().size()) + 1), ""});  // one past the last room
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each button gets a run of its own, so the scene name starts empty and nothing carries
        // over from the case before.
        AppRun run;
        run.addCamera();
        ASSERT_TRUE(run.add(std::string(R"({"objects": [
            {"name": "cortina", "components": [{"type": "Animator", "controller": "menu_transicao"}]},
            {"name": ")") + c.button + R"(", "components": [{"type": "SpriteRenderer", "sprite": "vitrine1"},
                {"type": "BoxCollider2D", "size": [3, 3]}, {"type": "AudioSource", "clip": "fx/clique"},
                {"type": "cliquemenu", "anim": "cortina"}]}]})").empty());
        run.frames(1);
        cliquemenu* b = run.behaviourOn<cliquemenu>(c.button);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->vai);
        // The button has no position and so sits at the origin, inside its 3 x 3 collider.
        run.press({0, 0});
        EXPECT_TRUE(b->vai);
        EXPECT_TRUE(b->fx->isPlaying());
        EXPECT_EQ(b->anim->currentStateName(), "transicao");
        EXPECT_EQ(run.scene(), "") << "never at the press itself";
        run.release();
        int f = 0;
        // No scene may open while the curtain is still moving. The assertion after the loop tells
        // reaching "fim" apart from running out of frames.
        while (b->anim->currentStateName() != "fim" && f++ < 300) {
            EXPECT_EQ(run.scene(), "");
            run.frames(1);
        }
        ASSERT_EQ(b->anim->currentStateName(), "fim");
        // The button acts on the state it finds during a frame, so it needs one more after the
        // animator has got to "fim".
        run.frames(1);
        EXPECT_EQ(run.scene(), c.room);
    }
}

// The other half of the rule above: "fim" alone is not enough, the press must have come first.
// Playing the state directly gets there without one.
TEST(RoomButton, ATransitionThatReachesFimWithoutAPressLoadsNothing) {
    AppRun run;
    ASSERT_TRUE(run.add(R"({"objects": [
        {"name": "cortina", "components": [{"type": "Animator", "controller": "menu_transicao"}]},
        {"name": "quar1", "components": [{"type": "AudioSource"}, {"type": "cliquemenu", "anim": "cortina"}]}]})").empty());
    run.frames(1);
    run.object("cortina")->getComponent<eng::Animator>()->play("fim");
    run.frames(3);
    EXPECT_EQ(run.scene(), "");
}

TEST(ShellMenu, AfterTheIntroEveryDecorationFallsAwayAndTheMuteButtonWorks) {
    AppRun run(SettingsStore::OwnFolder);
    ASSERT_TRUE(run.load("menu"));
    run.frames(1);
    // Without this the loop below would end at once and the check for an empty screen would pass
    // with nothing having fallen.
    ASSERT_FALSE(run.withBehaviour("menugravidade").empty());
    // Triggers that fall through the shop windows: none may come to rest on the screen.
    int f = 0;
    for (; f < 900 && !run.withBehaviour("menugravidade").empty(); ++f) run.frames(1);
    EXPECT_TRUE(run.withBehaviour("menugravidade").empty());
    EXPECT_GT(f, 60) << "they fall, they are not dropped at once";
    ASSERT_NE(run.find("menu"), nullptr);
    ASSERT_NE(run.find("mutar"), nullptr);
    // The run starts with the sound on, so a single tap takes the setting from 0 to 1: the icon
    // changes, the tune's volume drops to 0 and the menu stays open.
    run.tapObject("mutar");
    EXPECT_EQ(run->settings().getInt("mutar"), 1);
    run.frames(1);
    EXPECT_EQ(run.object("mutar")->getComponent<eng::UIImage>()->sprite()->path, "btmuteoff");
    EXPECT_FLOAT_EQ(musica::_instance->som->volume(), 0.f);
    EXPECT_EQ(run.scene(), "menu");
    EXPECT_FALSE(run->banner().shown());
}
