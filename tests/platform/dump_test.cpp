// The state dump: every field the bug reports and whole-game tests read.
#include "harness.h"
#include "platform/app/dump.h"

using namespace eng;
using testing_support::EngineTest;

// Both tests run the fixture's demo scene for a counted number of frames, so times and sound
// states can be worked out exactly. One compares the JSON dump with what the scene and a few calls
// have set; the other follows the audio source that the dump reports on.
class DumpTest : public EngineTest {};

TEST_F(DumpTest, DescribesTheSceneItsObjectsAndTheirComponents) {
    ASSERT_TRUE(e().loadSceneNow("demo"));
    e().settings().setInt("mutar", 1);
    e().log().write("colidiu");
    frames(3);
    auto d = dumpState(e());
    EXPECT_EQ(d["scene"], "demo");
    EXPECT_EQ(d["frame"], 3);
    EXPECT_NEAR(d["time"].get<double>(), 3.0 / 60, 1e-9);
    EXPECT_EQ(d["settings"]["mutar"], 1);
    EXPECT_EQ(d["log"], nlohmann::ordered_json::array({"colidiu"}));
    EXPECT_EQ(d["banner"]["created"], false);
    // Stops here on a wrong count, because the checks below pick objects by index.
    ASSERT_EQ(d["objects"].size(), 3u);
    const auto& bola = d["objects"][1];
    EXPECT_EQ(bola["name"], "bola");
    EXPECT_EQ(bola["path"], "bola");
    EXPECT_EQ(bola["tag"], "peca");
    EXPECT_EQ(bola["position"], nlohmann::ordered_json::array({1.0, 0.0, 0.0}));
    // Compares with JSON null: a root object has the key, but no parent name.
    EXPECT_EQ(bola["parent"], nullptr);
    EXPECT_EQ(bola["sprite"]["image"], "dot");
    EXPECT_EQ(bola["sprite"]["order"], 3);
    EXPECT_EQ(bola["sprite"]["visible"], true);
    EXPECT_EQ(bola["sprite"]["color"], nlohmann::ordered_json::array({1.0, 1.0, 0.0, 1.0}));
    EXPECT_EQ(bola["animator"]["state"], "normal");
    EXPECT_EQ(bola["sound"]["clip"], "fx/beep");
    // Three frames are 0.05 s, well inside the 0.5 s clip.
    EXPECT_EQ(bola["sound"]["playing"], true);
    EXPECT_EQ(bola["sound"]["volume"], 0.5);
    const auto& brilho = d["objects"][2];
    EXPECT_EQ(brilho["path"], "bola/brilho");
    EXPECT_EQ(brilho["parent"], "bola");
    // Inactive objects are listed too, marked by this flag.
    EXPECT_EQ(brilho["active"], false);
}

TEST_F(DumpTest, SoundPlayingFollowsFrameTime) {
    ASSERT_TRUE(e().loadSceneNow("demo"));  // a 0.5 s clip that plays on start
    auto* s = find("bola")->getComponent<AudioSource>();
    // 29 frames are about 0.483 s, just short of the end; the next one makes 30/60 = 0.5 s.
    frames(29);
    EXPECT_TRUE(s->isPlaying());
    frames(1);
    EXPECT_FALSE(s->isPlaying()) << "over after exactly 0.5 s of frames";
    s->play();
    EXPECT_TRUE(s->isPlaying());
    s->setClip(s->clip());  // the same clip goes on
    EXPECT_TRUE(s->isPlaying());
    s->setClip(nullptr);  // a different one stops the old sound
    EXPECT_FALSE(s->isPlaying());
    s->setClip(e().assets().clip("fx/beep"));
    // Started again so that the deactivation below has a playing sound to stop.
    s->play();
    find("bola")->setActive(false);  // deactivation stops sounds
    EXPECT_FALSE(s->isPlaying());
}
