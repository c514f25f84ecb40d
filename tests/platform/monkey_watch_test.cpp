// What the monkey kept in one scene notices as a child would: a toy it can press or drag that is
// off the screen or under a corner button and does not come back, and a knock at the opening
// before any touch. The buttons that lead away are its own corners, never judged.
#include <cmath>

#include "harness.h"
#include "platform/app/monkey_exits.h"
#include "platform/app/monkey_watch.h"

using namespace eng;

namespace {

// A toy: pressed, it does nothing more (the hook alone makes it a toy).
class Brinquedo : public Behaviour {
public:
    void onPress() override {}
};
ENG_BEHAVIOUR(Brinquedo)

// Not a toy: moves on its own, no pointer hook.
class Enfeite : public Behaviour {
public:
    void update() override {}
};
ENG_BEHAVIOUR(Enfeite)

// A button that leads away, known to the engine by its class alone (no "Back" tag).
class Avanca : public Behaviour {
public:
    void onRelease() override {}
};
ENG_BEHAVIOUR(Avanca)
const bool avancaSai = addSceneExits({"Avanca"});

// Its object goes to `fora` at `saiEm` seconds after its start and back to `dentro` at `voltaEm`
// (0: never).
class Foge : public Behaviour {
public:
    Vec3 fora{0, -30, 0};
    Vec3 dentro{};
    float saiEm = 1, voltaEm = 0;
    void start() override { t0_ = engine().time(); }
    void update() override {
        const double t = engine().time() - t0_;
        if (t >= saiEm && (voltaEm <= 0 || t < voltaEm)) transform().setPosition(fora);
        else transform().setPosition(dentro);
    }

private:
    double t0_ = 0;
};
ENG_BEHAVIOUR(Foge, fora, dentro, saiEm, voltaEm)

// Plays its object's sound `em` seconds after its start.
class Bate : public Behaviour {
public:
    float em = 0.3f;
    void start() override { t0_ = engine().time(); }
    void update() override {
        if (!feito_ && engine().time() - t0_ >= em) {
            feito_ = true;
            getComponent<AudioSource>()->play();
        }
    }

private:
    double t0_ = 0;
    bool feito_ = false;
};
ENG_BEHAVIOUR(Bate, em)

const char* kCamera = R"({"name": "Main Camera", "position": [0, 0, -10],
    "components": [{"type": "Camera", "orthographicSize": 5, "minHalfWidth": 8.9}]})";
// The corner buttons of a game: back (tag "Back") top left, next bottom right.
const char* kCorners = R"({"name": "voltar", "tag": "Back", "position": [-8, 4.1],
    "components": [{"type": "CircleCollider2D", "radius": 0.72}]},
  {"name": "seguinte", "position": [8, -4],
    "components": [{"type": "CircleCollider2D", "radius": 0.78}, {"type": "Avanca"}]})";

class MonkeyWatch : public testing_support::EngineTest {
protected:
    void scene(const std::string& objects) {
        auto errors = loadJson(std::string(R"({"objects": [)") + kCamera + "," + kCorners + "," + objects + "]}");
        ASSERT_TRUE(errors.empty()) << errors[0];
        frames(1);
    }
};

}  // namespace

// Whether a toy is in reach, on the screen shapes a child holds: the main camera sees x -8.9 .. 8.9
// and y -5 .. 5 at least, more of y on 4:3 and more of x on 21:9.
TEST_F(MonkeyWatch, AToyIsInReachWhereTheScreenShowsItClearOfTheCorners) {
    struct Case {
        const char* what;
        int w, h;
        float x, y;
        bool banner;
        bool reach;
    };
    const Case cases[] = {
        {"in the middle", 1280, 720, 0, 0, false, true},
        {"below the bottom edge", 1280, 720, 0, -7, false, false},
        {"half over the bottom edge", 1280, 720, 0, -5.1f, false, true},
        {"a sliver over the side", 1280, 720, 9.32f, 0, false, false},
        {"past the side on 16:9", 1280, 720, 10.5f, 0, false, false},
        {"past the side on 4:3", 1024, 768, 10.5f, 0, false, false},
        {"seen on 21:9", 2520, 1080, 10.5f, 0, false, true},
        {"below 16:9's bottom", 1280, 720, 0, -6, false, false},
        {"seen on 4:3's taller screen", 1024, 768, 0, -6, false, true},
        {"under the back button", 1280, 720, -8, 4.1f, false, false},
        {"under the next button", 1280, 720, 8, -4, false, false},
        {"beside the back button", 1280, 720, -6.5f, 4.1f, false, true},
        {"under the banner", 1280, 720, 6, 4.5f, true, false},
        {"where the banner is, hidden", 1280, 720, 6, 4.5f, false, true},
    };
    const BannerHandle banner = e().banner().create("unit", BannerSize::Standard, AdPosition::TopRight);
    for (const Case& c : cases) {
        e().setScreenSize(c.w, c.h);
        scene(R"({"name": "bola", "components": [{"type": "CircleCollider2D", "radius": 0.4}, {"type": "Brinquedo"}]})");
        if (c.banner) e().banner().show(banner);
        else e().banner().hide(banner);
        GameObject* bola = find("bola");
        bola->transform().setPosition({c.x, c.y, 0});
        EXPECT_TRUE(pressable(*bola)) << c.what;
        EXPECT_EQ(withinReach(e(), *bola), c.reach) << c.what << " at " << c.w << "x" << c.h;
        for (auto& o : e().objects()) e().destroy(o.get());
        frames(1);
    }
}

// What a child can press or drag: an enabled collider under an enabled behaviour with a pointer
// hook of its own, on an active object that does not lead away.
TEST_F(MonkeyWatch, WhatAChildCanPressOrDrag) {
    scene(R"({"name": "bola", "components": [{"type": "CircleCollider2D"}, {"type": "Brinquedo"}]},
             {"name": "enfeite", "components": [{"type": "CircleCollider2D"}, {"type": "Enfeite"}]},
             {"name": "parede", "components": [{"type": "BoxCollider2D"}]},
             {"name": "sem colisor", "components": [{"type": "Brinquedo"}]},
             {"name": "colisor desligado", "components": [{"type": "CircleCollider2D", "enabled": false}, {"type": "Brinquedo"}]},
             {"name": "apagada", "active": false, "components": [{"type": "CircleCollider2D"}, {"type": "Brinquedo"}]},
             {"name": "pai", "components": [{"type": "Brinquedo"}], "children": [
               {"name": "filho", "components": [{"type": "CircleCollider2D"}]}]})");
    struct Case {
        const char* name;
        bool pressable;
    };
    for (const Case& c : {Case{"bola", true}, Case{"enfeite", false}, Case{"parede", false},
                          Case{"sem colisor", false}, Case{"colisor desligado", false}, Case{"voltar", false},
                          Case{"seguinte", false}, Case{"pai", false}}) {
        GameObject* g = find(c.name);
        ASSERT_NE(g, nullptr) << c.name;
        EXPECT_EQ(pressable(*g), c.pressable) << c.name;
    }
    GameObject* apagada = nullptr;
    for (auto& o : e().objects())
        if (o->name() == "apagada") apagada = o.get();
    ASSERT_NE(apagada, nullptr);
    EXPECT_FALSE(pressable(*apagada));
    find("bola")->getComponent<Brinquedo>()->setEnabled(false);
    EXPECT_FALSE(pressable(*find("bola"))) << "a toy switched off";
    EXPECT_TRUE(leadsAway(*find("voltar")) && leadsAway(*find("seguinte")));
    EXPECT_FALSE(leadsAway(*find("enfeite")));
}

// A toy that leaves the screen and comes back within 5 s passes; one that stays away is named
// once, 5 s after it left, with its object and where it is; a decoration that leaves is not a toy.
TEST_F(MonkeyWatch, AToyGoneFromTheScreenMustComeBackWithinFiveSeconds) {
    struct Case {
        const char* what;
        const char* behaviour;
        const char* to;  // where it goes
        float back;      // 0: never
        double foundAt;  // s; 0: never
        const char* says;
    };
    const Case cases[] = {
        {"back after 2 s", "Brinquedo", "[0, -30]", 3, 0, ""},
        {"back after 4.5 s", "Brinquedo", "[0, -30]", 5.5f, 0, ""},
        // First seen away at the check after it left.
        {"never back", "Brinquedo", "[0, -30]", 0, 6.5, "off the screen, at (0.00, -30.00)"},
        {"under the back button for good", "Brinquedo", "[-8, 4.1]", 0, 6.5, "under a corner button, at (-8.00, 4.10)"},
        {"a decoration never back", "Enfeite", "[0, -30]", 0, 0, ""},
    };
    for (const Case& c : cases) {
        scene(std::string(R"({"name": "peca", "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": ")") +
              c.behaviour + R"("}, {"type": "Foge", "saiEm": 1, "fora": )" + c.to + R"(, "voltaEm": )" +
              std::to_string(c.back) + "}]}");
        ChildWatch watch;
        watch.beginVisit(e());
        const double t0 = e().time();
        std::vector<Breach> found;
        double at = 0;
        for (int f = 0; f < 60 * 12; ++f) {
            frames(1);
            watch.afterFrame(e());
            for (Breach& b : watch.take()) {
                if (found.empty()) at = e().time() - t0;
                found.push_back(b);
            }
        }
        if (c.foundAt == 0) {
            EXPECT_TRUE(found.empty()) << c.what << ": " << (found.empty() ? "" : found[0].what);
        } else {
            ASSERT_EQ(found.size(), 1u) << c.what;
            EXPECT_EQ(found[0].object, "peca");
            EXPECT_NEAR(at, c.foundAt, ChildWatch::kCheckEvery + 1e-6) << c.what;
            EXPECT_NE(found[0].what.find("(Brinquedo)"), std::string::npos) << found[0].what;
            EXPECT_NE(found[0].what.find(c.says), std::string::npos) << found[0].what;
        }
        for (auto& o : e().objects()) e().destroy(o.get());
        frames(1);
    }
}

// In the first second, before any touch, only what the scene starts on purpose may sound.
TEST_F(MonkeyWatch, AKnockAtTheOpeningBeforeAnyTouchIsNoticed) {
    struct Case {
        const char* what;
        const char* player;  // the AudioSource's settings
        float at;
        bool touch;  // a finger landed at the start
        bool noticed;
    };
    const Case cases[] = {
        {"a knock at 0.3 s", "", 0.3f, false, true},
        {"a knock at 0.9 s", "", 0.9f, false, true},
        {"a knock at 1.5 s", "", 1.5f, false, false},
        {"a knock after a touch", "", 0.3f, true, false},
        {"played on start", R"(, "playOnStart": true)", 0.3f, false, false},
        {"a loop", R"(, "loop": true)", 0.3f, false, false},
    };
    for (const Case& c : cases) {
        scene(std::string(R"({"name": "caixa", "components": [{"type": "AudioSource", "clip": "fx/beep")") + c.player +
              R"(}, {"type": "Bate", "em": )" + std::to_string(c.at) + "}]}");
        ChildWatch watch;
        watch.beginVisit(e());
        if (c.touch) watch.touched();
        std::vector<Breach> found;
        for (int f = 0; f < 120; ++f) {
            frames(1);
            watch.afterFrame(e());
            for (Breach& b : watch.take()) found.push_back(b);
        }
        ASSERT_EQ(found.size(), c.noticed ? 1u : 0u) << c.what;
        if (c.noticed) {
            EXPECT_EQ(found[0].object, "caixa");
            EXPECT_NE(found[0].what.find("\"fx/beep\""), std::string::npos) << found[0].what;
        }
        for (auto& o : e().objects()) e().destroy(o.get());
        frames(1);
    }
}
