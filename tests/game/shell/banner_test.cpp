// The banner: one holder and one banner per run, shown everywhere but in the menu.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "shell/banner/BannerWrapper.h"
#include "shell/banner/banner.h"
#include "game_test.h"

using namespace gametest;

namespace {

// Counts the calls recorded by the run's banner since the run began. `rfind(prefix, 0) == 0`
// matches at position 0 alone, so a prefix found later in a call does not count.
int callsStartingWith(AppRun& run, const std::string& prefix) {
    const auto& calls = run->banner().calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// Counts by name instead of using `find`, which yields a single object and could not reveal a
// second holder. Objects that are not in the scene are skipped.
int holders(AppRun& run) {
    int n = 0;
    for (auto& o : run->objects())
        if (o->inScene() && o->name() == banner::kHolder) ++n;
    return n;
}

}  // namespace

TEST(Banner, TheFirstBannerMakesTheHolderWhichRequestsOnceWithBothTestDevices) {
    AppRun run;
    ASSERT_TRUE(run.load("splash"));
    EXPECT_EQ(holders(run), 0);
    run.frames(1);  // banner starts: the holder appears
    ASSERT_EQ(holders(run), 1);
    eng::GameObject* holder = run.find(banner::kHolder);
    ASSERT_NE(holder, nullptr);
    // Surviving loads is what lets one holder serve the scenes that follow.
    EXPECT_TRUE(holder->survivesLoads());
    EXPECT_NE(holder->getComponent<BannerWrapper>(), nullptr);
    run.frames(1);  // the wrapper starts, and shows the banner in the splash scene
    // The expected ids are read from the same "ads" settings, so changing them there needs no edit
    // here.
    BannerWrapper::Config cfg;
    std::string err;
    ASSERT_TRUE(BannerWrapper::lerConfig(run->assets().config("ads"), cfg, err)) << err;
    const auto& calls = run->banner().calls();
    // Guards the three indexed reads below. It is a lower bound because "show" is repeated in
    // later frames.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "create " + cfg.adUnitId + " standard top-right");
    EXPECT_EQ(calls[1], "load " + cfg.testDevices[0] + " " + cfg.testDevices[1]);
    EXPECT_EQ(calls[2], "show");
    EXPECT_TRUE(run->banner().shown());
    EXPECT_TRUE(run->banner().loaded());
}

TEST(Banner, HiddenInEveryFrameOfTheMenuShownFromTheFirstFrameElsewhere) {
    AppRun run;
    ASSERT_TRUE(run.load("quarto1"));
    run.frames(3);
    EXPECT_TRUE(run->banner().shown());
    for (const char* scene : {"menu", "quarto1", "menu", "jogo2_3", "quarto2", "menu", "jogo4_10"}) {
        SCOPED_TRACE(scene);
        run->loadScene(scene);
        run.frames(1);  // the load happens at the end of this frame
        // The count is taken after the load frame, so growth proves that the new scene made a call
        // itself. From "jogo2_3" to "quarto2", for example, the last call is already "show", and
        // checking `back()` alone would pass on that old entry.
        std::size_t before = run->banner().calls().size();
        run.frames(1);  // the first frame of the new scene
        bool menu = std::string(scene) == "menu";
        EXPECT_EQ(run->banner().shown(), !menu);
        ASSERT_GT(run->banner().calls().size(), before);
        EXPECT_EQ(run->banner().calls().back(), menu ? "hide" : "show");
        run.frames(2);
        EXPECT_EQ(run->banner().calls().back(), menu ? "hide" : "show") << "every frame";
    }
}

TEST(Banner, EveryScenesBannerFindsTheOneHolder) {
    AppRun run;
    ASSERT_TRUE(run.load("splash"));
    for (const std::string& scene : allScenes()) {
        run->loadScene(scene);
        // One frame ends with the load and the next is the new scene's first, when a second holder
        // would appear.
        run.frames(2);
    }
    EXPECT_EQ(holders(run), 1);
    EXPECT_EQ(callsStartingWith(run, "create "), 1);
    // With no trailing space, the prefix counts a load with or without device ids after it.
    EXPECT_EQ(callsStartingWith(run, "load"), 1);
}

TEST(BannerConfig, TheShippedSettingsAreWellFormed) {
    AppRun run;
    BannerWrapper::Config cfg;
    std::string err;
    ASSERT_TRUE(BannerWrapper::lerConfig(run->assets().config("ads"), cfg, err)) << err;
    EXPECT_FALSE(cfg.adUnitId.empty());
    // Must stop the test on failure, since the next line indexes both entries.
    ASSERT_EQ(cfg.testDevices.size(), 2u);
    EXPECT_NE(cfg.testDevices[0], cfg.testDevices[1]);
}

TEST(BannerConfig, FaultsNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* place;
    };
    // Every text is valid JSON, so the refusal comes from `lerConfig` and not from the parser.
    // List places count from zero: the lowercase id comes first and is expected at /testDevices/0,
    // the short "0123" at /testDevices/1.
    const Case cases[] = {
        {R"([1, 2])", "config/ads.json: expected an object"},
        {R"({"testDevices": ["0123456789ABCDEF0123456789ABCDEF", "0123456789ABCDEF0123456789ABCDE0"]})", "/adUnitId"},
        {R"({"adUnitId": 5, "testDevices": []})", "/adUnitId"},
        {R"({"adUnitId": "x"})", "/testDevices"},
        {R"({"adUnitId": "x", "testDevices": ["0123456789ABCDEF0123456789ABCDEF"]})", "/testDevices: expected a list of two"},
        {R"({"adUnitId": "x", "testDevices": ["0123456789abcdef0123456789abcdef", "0123456789ABCDEF0123456789ABCDEF"]})", "/testDevices/0"},
        {R"({"adUnitId": "x", "testDevices": ["0123456789ABCDEF0123456789ABCDEF", "0123"]})", "/testDevices/1"},
        {R"({"adUnitId": "x", "testDevices": ["0123456789ABCDEF0123456789ABCDEF", 7]})", "/testDevices/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Fresh for each case, so a message left by the previous one cannot satisfy the searches
        // below.
        BannerWrapper::Config cfg;
        std::string err;
        EXPECT_FALSE(BannerWrapper::lerConfig(eng::parseJson(c.json), cfg, err));
        EXPECT_NE(err.find("config/ads.json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.place), std::string::npos) << err;
    }
}
