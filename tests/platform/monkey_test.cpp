// The monkey's bounds: objects and heap that keep growing within a visit of a scene fail the
// run with its seed and script; growth that levels off, as games add objects by design, does not.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "harness.h"
#include "platform/app/app.h"
#include "platform/app/monkey.h"
#include "platform/app/monkey_exits.h"

using namespace eng;
using testing_support::TempDir;

namespace {

// Makes an object every `every` frames; with `lifetime` above 0 each goes after that many seconds.
class Sprouter : public Behaviour {
public:
    int every = 30;
    float lifetime = 0;
    void update() override {
        if (++frames_ % every != 0) return;
        GameObject* g = engine().createObject("broto");
        if (lifetime > 0) engine().destroy(g, lifetime);
    }

private:
    int frames_ = 0;
};
ENG_BEHAVIOUR(Sprouter, every, lifetime)

struct Growth {
    const char* what;
    std::function<std::size_t(long)> objects;  // alive after frame f
    std::function<double(long)> heapMb;
    bool fault;
    const char* says;
};

}  // namespace

TEST(MonkeyBounds, GrowthThatLevelsOffPassesGrowthWithoutEndFails) {
    const long window = 300;
    const Growth cases[] = {
        {"steady", [](long) { return 40u; }, [](long) { return 30.0; }, false, ""},
        {"tripled early by design, then flat", [](long f) { return f < 200 ? 20u + f / 10 : 40u; },
         [](long f) { return f < 200 ? 30.0 + f / 20.0 : 40.0; }, false, ""},
        {"a toddler's soldiers up to a cap", [](long f) { return std::min<std::size_t>(20 + f / 60, 90); },
         [](long) { return 30.0; }, false, ""},
        {"one object a second for ever", [](long f) { return 20u + static_cast<std::size_t>(f / 60); },
         [](long) { return 30.0; }, true, "objects keep growing"},
        {"a megabyte a second for ever", [](long) { return 40u; }, [](long f) { return 30.0 + f / 60.0; }, true,
         "memory keeps growing"},
    };
    for (const Growth& c : cases) {
        VisitBounds b(window);
        std::vector<std::string> faults;
        for (long f = 1; f <= 60 * 600; ++f) {
            std::string fault = b.sample(f, c.objects(f), f % 30 == 0 ? c.heapMb(f) : -1);
            if (!fault.empty()) faults.push_back(fault);
        }
        EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << c.what << ": one report a visit";
        if (c.fault && !faults.empty()) {
            EXPECT_NE(faults[0].find(c.says), std::string::npos) << faults[0];
        }
    }
}

TEST(MonkeyBounds, NothingIsJudgedWithinTheFirstWindow) {
    VisitBounds b(300);
    for (long f = 1; f <= 300; ++f) EXPECT_EQ(b.sample(f, static_cast<std::size_t>(f * 10), f * 1.0), "") << f;
    EXPECT_EQ(b.objectLimit(), 2 * 3000 + VisitBounds::kObjectSlack);
}

// A whole monkey run over a scene that leaks an object every half second fails, naming the scene,
// the seed and the script that replays it; the same scene whose objects go again passes. Its script
// holds canceled fingers and lost screens as well as lifts.
TEST(Monkey, AScenesObjectsThatKeepGrowingFailTheRunWithSeedAndScript) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "content" / "scenes");
    auto scene = [&](const char* name, float lifetime) {
        std::ofstream(dir.path() / "content" / "scenes" / (std::string(name) + ".json"))
            << R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
                              {"name": "horta", "components": [{"type": "Sprouter", "every": 30, "lifetime": )"
            << lifetime << "}]}]}";
    };
    scene("vaza", 0);
    scene("colhe", 3);
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    struct Case {
        const char* scene;
        int exit;
    };
    for (const Case& c : {Case{"vaza", 1}, Case{"colhe", 0}}) {
        AppOptions o;
        o.assetDir = (dir.path() / "content").string();
        o.settingsDir = (dir.path() / "settings").string();
        o.scene = c.scene;
        o.monkey = 60;
        o.seed = 5;
        o.headless = true;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int exit = runApp(o);
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exit, c.exit) << c.scene << "\n" << out << err;
        if (c.exit != 0) {
            EXPECT_NE(err.find("scene \"vaza\": objects keep growing"), std::string::npos) << err;
            EXPECT_NE(err.find("seed 5; replay: monkey-5.txt"), std::string::npos) << err;
        } else {
            EXPECT_NE(out.find("colhe"), std::string::npos) << out;
        }
    }
    std::ifstream in(dir.path() / "monkey-5.txt");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::current_path(cwd);
    EXPECT_EQ(text.rfind("# game --headless --seed 5", 0), 0u) << "the first line replays it";
    EXPECT_NE(text.find(" cancel\n"), std::string::npos) << "a finger taken back";
    EXPECT_NE(text.find("\ncancel\n"), std::string::npos) << "the screen lost";
}

// Saved seeds replay the play they were saved with: seed 7 over a content of one bare scene draws
// these gestures, at these frames (world points through its camera, to the hundredth), a finger
// taken back and the back key among them, and lifts the fingers still down when the scene's time
// is up.
TEST(Monkey, ASeedPlaysTheGesturesItAlwaysPlayed) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "content" / "scenes");
    std::ofstream(dir.path() / "content" / "scenes" / "nada.json")
        << R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]}]})";
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    AppOptions o;
    o.assetDir = (dir.path() / "content").string();
    o.settingsDir = (dir.path() / "settings").string();
    o.monkey = 20;
    o.seed = 7;
    o.headless = true;
    testing::internal::CaptureStdout();
    const int exit = runApp(o);
    testing::internal::GetCapturedStdout();
    std::ifstream in(dir.path() / "monkey-7.txt");
    std::filesystem::current_path(cwd);
    EXPECT_EQ(exit, 0);
    // "FRAME COMMAND": the frame count the command came after.
    std::vector<std::string> played;
    long frame = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line == "frames 1") {
            ++frame;
            continue;
        }
        int id = 0;
        char verb[8] = {};
        float x = 0, y = 0;
        if (std::sscanf(line.c_str(), "touch %d %7s %f %f", &id, verb, &x, &y) == 4) {
            char text[96];
            std::snprintf(text, sizeof text, "touch %d %s %.2f %.2f", id, verb, x, y);
            line = text;
        }
        played.push_back(std::to_string(frame) + " " + line);
    }
    const std::vector<std::string> first = {
        "11 touch 1 down 3.58 4.28",  "27 touch 1 up",              "33 touch 1 down 0.44 -0.36",
        "34 touch 1 move 0.99 -0.13", "35 touch 1 move 1.55 0.09",  "36 touch 1 move 2.11 0.32",
        "37 touch 1 move 2.67 0.55",  "38 touch 1 move 3.22 0.77",  "39 touch 1 move 3.78 1.00",
        "40 touch 1 move 4.34 1.23",  "41 touch 1 move 4.90 1.45",  "41 touch 3 down 1.32 -4.84"};
    ASSERT_GE(played.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(played.begin(), played.begin() + static_cast<long>(first.size())), first);
    for (const char* later : {"249 touch 1 cancel", "713 back", "948 back"})
        EXPECT_NE(std::find(played.begin(), played.end(), later), played.end()) << later;
    const std::vector<std::string> end = {"1198 touch 1 down -1.41 0.09", "1199 touch 1 move -1.47 0.05",
                                          "1200 touch 1 up", "1200 touch 3 up"};
    ASSERT_GE(played.size(), end.size());
    EXPECT_EQ(std::vector<std::string>(played.end() - static_cast<long>(end.size()), played.end()), end);
}

// After a load nothing older than the new scene is left, save what is kept across loads with its
// children; a part let go of by a kept object is no longer kept, and is named.
TEST(Monkey, ObjectsOfALeftSceneAreThoseOlderThanTheSceneAndNotKept) {
    EngineOptions eo;
    eo.assetDir = testing_support::fixtureContent();
    Engine e(eo);
    ASSERT_TRUE(e.loadSceneNow("two_a"));
    GameObject* kept = e.createObject("guarda");
    GameObject* child = e.createObject("filho", &kept->transform());
    e.keepAcrossLoads(kept);
    e.createObject("solto");
    e.frame(1.0 / 60);
    ASSERT_TRUE(e.loadSceneNow("two_b"));
    EXPECT_EQ(leftoverObjects(e), std::vector<std::string>{});
    EXPECT_EQ(e.find("solto"), nullptr);
    ASSERT_EQ(e.find("filho"), child);
    child->transform().setParent(nullptr);
    EXPECT_EQ(leftoverObjects(e), std::vector<std::string>{"filho"});
}

namespace {

// Leaves for "fora" when let go of, as a game's buttons do.
class Sai : public Behaviour {
public:
    void onRelease() override { engine().loadScene("fora"); }
};
ENG_BEHAVIOUR(Sai)
// The same, known to the engine as leading away by its class, where `Sai` is by its object's tag.
class Segue : public Behaviour {
public:
    void onRelease() override { engine().loadScene("fora"); }
};
ENG_BEHAVIOUR(Segue)
const bool segueSai = addSceneExits({"Segue"});

// A toy that counts the presses it gets.
class Bola : public Behaviour {
public:
    static inline int presses = 0;
    void onPress() override { ++presses; }
};
ENG_BEHAVIOUR(Bola)

}  // namespace

// Kept in one scene, the monkey never presses what leads away, however much of the screen it
// takes (here most of it: a back button tagged "Back" and a next button known by its class), nor
// the back key; it still lands its fingers everywhere else, goes for the toys as a child does
// (a small ball that random taps would hardly ever hit), and the scene's one visit lasts the run.
TEST(Monkey, KeptInOneSceneItNeverPressesWhatLeadsAway) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "content" / "scenes");
    std::ofstream(dir.path() / "content" / "scenes" / "fora.json")
        << R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]}]})";
    std::ofstream(dir.path() / "content" / "scenes" / "sala.json")
        << R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
              {"name": "voltar", "tag": "Back", "position": [-4, 0],
               "components": [{"type": "BoxCollider2D", "size": [8, 12]}, {"type": "Sai"}]},
              {"name": "seguinte", "position": [5, 0],
               "components": [{"type": "BoxCollider2D", "size": [8, 12]}, {"type": "Segue"}]},
              {"name": "bola", "position": [0.5, 2], "components": [{"type": "CircleCollider2D", "radius": 0.3},
                                                                    {"type": "Bola"}]}]})";
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    AppOptions o;
    o.assetDir = (dir.path() / "content").string();
    o.settingsDir = (dir.path() / "settings").string();
    o.scene = "sala";
    o.monkey = 60;
    o.seed = 3;
    o.headless = true;
    Bola::presses = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int exit = runApp(o);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    std::ifstream in(dir.path() / "monkey-3.txt");
    std::filesystem::current_path(cwd);
    EXPECT_EQ(exit, 0) << out << err;
    EXPECT_EQ(out.find("fora"), std::string::npos) << out;
    long visits = 0, frames = 0;
    const std::size_t row = out.find("\nsala ");
    ASSERT_NE(row, std::string::npos) << out;
    EXPECT_EQ(std::sscanf(out.c_str() + row, " sala %ld %ld", &visits, &frames), 2);
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(frames, 3600);
    long landings = 0, left = 0;
    for (std::string line; std::getline(in, line);) {
        EXPECT_NE(line, "back");
        float x = 0, y = 0;
        int id = 0;
        if (std::sscanf(line.c_str(), "touch %d down %f %f", &id, &x, &y) != 3) continue;
        ++landings;
        // Where it presses: input holds a finger past the edge at the edge.
        const float cx = std::clamp(x, -8.88f, 8.88f);
        EXPECT_TRUE((cx > 0 && cx < 1) || cx < -8) << line;
        if (cx < -8) ++left;
    }
    EXPECT_GT(landings, 50);
    EXPECT_GT(left, 0) << "the strip left of the back button is played too";
    EXPECT_GE(Bola::presses, 10) << "of " << landings << " landings";
}
