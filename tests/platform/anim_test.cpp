// Animation state machines: play rules, triggers, transitions, clips writing properties.
#include <vector>

#include <nlohmann/json.hpp>

#include "harness.h"
#include "platform/core/json_text.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

class AnimTest : public EngineTest {
protected:
    void SetUp() override {
        go = e().createObject("botao");
        brilho = e().createObject("brilho", &go->transform());
        brilho->setActive(false);
        anim = go->addComponent<Animator>();
        anim->setController(e().assets().animController("botao"));
        ASSERT_NE(anim->controller(), nullptr);
    }
    GameObject* go = nullptr;
    GameObject* brilho = nullptr;
    Animator* anim = nullptr;
};

}  // namespace

TEST_F(AnimTest, StartsInTheDefaultStateAndPlayLeavesARunningStateAlone) {
    EXPECT_EQ(anim->currentStateName(), "normal");
    anim->play("clique");
    frames(6);  // 0.1 s in
    float t = anim->stateTime();
    anim->play("clique");  // already playing: untouched
    EXPECT_FLOAT_EQ(anim->stateTime(), t);
    anim->playFromStart("clique");  // always restarts
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
}

TEST_F(AnimTest, AClipWritesItsPropertiesAndLeavesAtItsEnd) {
    anim->play("clique");
    frames(15);  // 0.25 s: the peak of the scale key
    EXPECT_NEAR(go->transform().localScale().x, 2, 1e-3);
    EXPECT_TRUE(brilho->activeSelf()) << "a child switched on by its track";
    frames(15);  // 0.5 s: the end of the clip takes the exit transition
    EXPECT_EQ(anim->currentStateName(), "normal");
}

// However the frames fall on the clip's end (even frames, a late frame, long frames), the object
// is left in the clip's last pose, not in the pose of the last frame sampled before the end.
TEST_F(AnimTest, AClipPlayedToItsEndLeavesItsLastPose) {
    struct Case {
        const char* what;
        std::vector<double> dts;
    };
    const Case cases[] = {
        {"sixty frames a second", std::vector<double>(31, 1.0 / 60)},
        {"a late frame across the end", [] { std::vector<double> v(27, 1.0 / 60); v.push_back(0.1); return v; }()},
        {"long frames", std::vector<double>(8, 0.07)},
    };
    for (const Case& c : cases) {
        anim->playFromStart("clique");
        for (double dt : c.dts) frames(1, dt);
        EXPECT_EQ(anim->currentStateName(), "normal") << c.what;
        const Vec3 s = go->transform().localScale();
        EXPECT_FLOAT_EQ(s.x, 1) << c.what;
        EXPECT_FLOAT_EQ(s.y, 1) << c.what;
        EXPECT_FALSE(brilho->activeSelf()) << c.what;
    }
}

TEST_F(AnimTest, ATriggerIsConsumedByItsTransitionAndSpeedScalesTime) {
    anim->setTrigger("desce");
    EXPECT_TRUE(anim->trigger("desce"));
    frames(1);
    EXPECT_EQ(anim->currentStateName(), "desce");
    EXPECT_FALSE(anim->trigger("desce")) << "consumed";
    // State speed 2: the 1 s clip ends after 0.5 s of frames.
    frames(29);
    EXPECT_EQ(anim->currentStateName(), "desce");
    frames(1);
    EXPECT_EQ(anim->currentStateName(), "fim");
    // Machine speed halves it again.
    anim->speed = 0.5f;
    anim->playFromStart("desce");
    frames(59);
    EXPECT_EQ(anim->currentStateName(), "desce");
    frames(1);
    EXPECT_EQ(anim->currentStateName(), "fim");
}

TEST_F(AnimTest, ResetTriggerAndATriggerWithNoTransitionWaits) {
    anim->setTrigger("sobe");  // no transition uses it: stays set
    frames(3);
    EXPECT_TRUE(anim->trigger("sobe"));
    anim->resetTrigger("sobe");
    EXPECT_FALSE(anim->trigger("sobe"));
    anim->setTrigger("desce");
    anim->resetTrigger("desce");
    frames(1);
    EXPECT_EQ(anim->currentStateName(), "normal");
}

TEST_F(AnimTest, ADisabledMachineNeitherAdvancesNorWrites) {
    anim->play("desce");
    anim->setEnabled(false);
    frames(30);
    EXPECT_EQ(anim->currentStateName(), "desce");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 0);
    anim->setEnabled(true);
    frames(15);  // 0.25 s at speed 2: half-way down
    EXPECT_NEAR(go->transform().localPosition().y, -1, 1e-3);
}

TEST_F(AnimTest, UnknownStatesAndTriggersAreReportedAndChangeNothing) {
    testing::internal::CaptureStderr();
    anim->play("voar");
    anim->setTrigger("pular");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("voar"), std::string::npos);
    EXPECT_NE(err.find("pular"), std::string::npos);
    EXPECT_EQ(anim->currentStateName(), "normal");
}

TEST_F(AnimTest, BrokenMachineFilesNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* expect;
    };
    const Case cases[] = {
        {R"({"states": {"a": {}}, "default": "b"})", "/default: the default state"},
        {R"({"states": {"a": {}}, "transitions": [{"from": "a", "to": "x", "exit": true}]})", "no state \"x\""},
        {R"({"states": {"a": {}}, "transitions": [{"from": "a", "to": "a", "trigger": "t"}]})", "trigger is not one"},
        {R"({"states": {"a": {"clip": {"tracks": [{"property": "size", "keys": [[0, 1]]}]}}}})",
         "/states/a/clip/tracks/0/property: unknown property \"size\""},
        {R"({"states": {"a": {"clip": {"tracks": [{"property": "sprite", "keys": [[0, "nada"]]}]}}}})",
         "sprite \"nada\""},
        {R"({"states": {"a": {"velocidade": 2}}})", "unknown key \"velocidade\""},
        {R"([])", "expected a state machine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LoadContext ctx(e(), "anim/test.json");
        parseAnimController(parseJson(c.json), ctx);
        ASSERT_FALSE(ctx.ok());
        std::string all;
        for (auto& err : ctx.errors()) all += err + "\n";
        EXPECT_NE(all.find("anim/test.json"), std::string::npos) << all;
        EXPECT_NE(all.find(c.expect), std::string::npos) << all;
    }
}

TEST_F(AnimTest, AMachineWithoutADefaultStateIsALoadError) {
    // A JSON object keeps no order, so "the first state" would be a guess: the file must say.
    auto j = parseJson(R"({"states": {"parado": {"loop": true}, "andando": {"loop": true}}})");
    LoadContext ctx(e(), "anim/boneco.json");
    parseAnimController(j, ctx);
    ASSERT_FALSE(ctx.ok());
    EXPECT_NE(ctx.errors().front().find("anim/boneco.json: /: a state machine needs a \"default\" state"), std::string::npos)
        << ctx.errors().front();
}
