// The background tune and the mute button: one tune for the whole run, a stored setting that
// cycles 0 -> 1 -> 2 -> 0 and holds across runs.
#include <fstream>
#include <limits>
#include <sstream>

#include "notes.h"
#include "platform/audio/clip.h"
#include "shell/music/musica.h"
#include "shell/navigation/cliquequarto.h"
#include "game_test.h"

using namespace gametest;

namespace {

std::string icon(AppRun& run) {
    eng::GameObject* b = run.find("mutar");
    if (!b) return "(no mute button)";
    const eng::Image* img = b->getComponent<eng::UIImage>()->sprite();
    return img ? img->path : "(none)";
}

float musicVolume(AppRun& run) {
    EXPECT_TRUE(musica::_instance);
    return musica::_instance ? musica::_instance->som->volume() : -1.f;
}

// Voices of the mixer that play the tune right now, and how far the first one is.
struct Tune {
    int playing = 0;
    std::int64_t position = -1;
};
Tune tune(AppRun& run) {
    Tune t;
    eng::Mixer& m = run->audio().mixer();
    const eng::AudioClip* c = run->assets().clip("fx/musica");
    for (eng::VoiceId v = 0; v < m.maxVoices(); ++v)
        if (m.isVoice(v) && m.isPlaying(v) && m.clip(v) == c) {
            if (t.playing++ == 0) t.position = m.position(v);
        }
    return t;
}

}  // namespace

TEST(Music, AFreshInstallPlaysTheTuneAtHalfVolumeWithTheSoundOnIcon) {
    AppRun run(SettingsStore::OwnFolder);
    ASSERT_TRUE(run.load("quarto1"));
    run.frames(2);
    EXPECT_EQ(run->settings().getInt("mutar"), 0);
    EXPECT_FLOAT_EQ(musicVolume(run), 0.5f);
    EXPECT_TRUE(musica::_instance->som->isPlaying());
    EXPECT_TRUE(musica::_instance->som->loop());
    EXPECT_EQ(icon(run), "btmuteon");
}

TEST(Music, TheMuteCycleZeroOneTwoZeroWithIconsAndVolume) {
    AppRun run(SettingsStore::OwnFolder);
    ASSERT_TRUE(run.load("quarto2"));
    run.frames(2);
    run.tapObject("mutar");
    EXPECT_EQ(run->settings().getInt("mutar"), 1);
    EXPECT_FLOAT_EQ(musicVolume(run), 0.f);
    EXPECT_EQ(icon(run), "btmuteoff");
    run.frames(1);
    EXPECT_EQ(icon(run), "btmuteoff");

    // Second release: 2 is stored, the music hears it and goes silent, the button puts 0 back
    // and keeps its icon for that frame.
    run.press({-6.4f, 4.1f});
    run->input().pointerUp();
    run->frame(1.0 / 60.0);
    EXPECT_EQ(run->settings().getInt("mutar"), 0);
    EXPECT_EQ(run.behaviourOn<cliquequarto>("mutar")->mutar, 2);
    EXPECT_FLOAT_EQ(musicVolume(run), 0.f);
    EXPECT_EQ(icon(run), "btmuteoff");
    run.frames(1);
    EXPECT_EQ(icon(run), "btmuteon");
    EXPECT_FLOAT_EQ(musicVolume(run), 0.5f);
    EXPECT_EQ(run.scene(), "quarto2") << "the mute button opens nothing";
}

TEST(Music, StrayStoredValuesArePutRightByTheFirstMuteButtonOnScreen) {
    // Anything but 0 and 1 is a passing value, put back to 0 by the first button on screen; a
    // release right after reading one lands in the cycle again, whatever the value was.
    struct Case {
        int stored;
        int after;          // stored value after the first frame
        float volume;       // in the first frame
        std::string icon;   // after two frames
        int afterRelease;   // a release in the second frame, then one more frame
    };
    const int kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    const Case cases[] = {{5, 0, 0.f, "btmuteon", 0},   {2, 0, 0.f, "btmuteon", 0},
                          {1, 1, 0.f, "btmuteoff", 0},  {0, 0, 0.5f, "btmuteon", 1},
                          {-1, 0, 0.f, "btmuteon", 0},  {-2, 0, 0.f, "btmuteon", 0},
                          {kMin, 0, 0.f, "btmuteon", 0}, {kMax, 0, 0.f, "btmuteon", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        {
            AppRun run;
            run->settings().setInt("mutar", c.stored);
            ASSERT_TRUE(run.load("quarto4"));
            run.frames(1);
            EXPECT_EQ(run->settings().getInt("mutar"), c.after);
            EXPECT_FLOAT_EQ(musicVolume(run), c.volume);
            run.frames(1);
            EXPECT_EQ(icon(run), c.icon);
        }
        AppRun run;
        run->settings().setInt("mutar", c.stored);
        ASSERT_TRUE(run.load("quarto4"));
        run.frames(1);
        run.behaviourOn<cliquequarto>("mutar")->onRelease();
        run.frames(2);
        EXPECT_EQ(run->settings().getInt("mutar"), c.afterRelease);
        EXPECT_FLOAT_EQ(musicVolume(run), c.afterRelease == 0 ? 0.5f : 0.f);
        EXPECT_EQ(icon(run), c.afterRelease == 0 ? "btmuteon" : "btmuteoff");
    }
}

TEST(Music, AReleaseBeforeTheFirstReadWritesOne) {
    AppRun run;
    run->settings().setInt("mutar", 1);
    ASSERT_TRUE(run.load("quarto1"));
    run.behaviourOn<cliquequarto>("mutar")->onRelease();
    EXPECT_EQ(run->settings().getInt("mutar"), 1) << "0 + 1: the field had not been read yet";
}

TEST(Music, AMutedAppStartsMutedAfterARestart) {
    TempDir dir;
    {
        AppRun first(dir.str());
        ASSERT_TRUE(first.load("quarto3"));
        first.frames(2);
        first.tapObject("mutar");
        ASSERT_EQ(first->settings().getInt("mutar"), 1);
    }
    AppRun second(dir.str());
    ASSERT_TRUE(second.load("splash"));
    // Silent from its creation, before any frame ran.
    EXPECT_FLOAT_EQ(musicVolume(second), 0.f);
    second.frames(1);
    EXPECT_FLOAT_EQ(musicVolume(second), 0.f);
    ASSERT_TRUE(second.runUntilScene("menu"));
    ASSERT_TRUE(second.load("quarto1"));
    second.frames(2);
    EXPECT_EQ(icon(second), "btmuteoff");
    EXPECT_EQ(second->settings().getInt("mutar"), 1);
    EXPECT_FLOAT_EQ(musicVolume(second), 0.f);
}

TEST(Music, OneTuneForTheWholeRunAcrossLoads) {
    AppRun run(SettingsStore::OwnFolder);
    ASSERT_TRUE(run.load("splash"));
    run.frames(1);
    ASSERT_TRUE(musica::_instance);
    eng::GameObject* music = &musica::_instance->gameObject();
    std::int64_t last = tune(run).position;
    for (const char* scene : {"menu", "quarto1", "jogo1_1", "quarto1", "menu", "quarto4", "jogo4_8", "menu"}) {
        SCOPED_TRACE(scene);
        run->loadScene(scene);
        run.frames(1);
        ASSERT_EQ(run.scene(), scene);
        run.frames(1);
        EXPECT_EQ(run.withBehaviour("musica").size(), 1u) << "a scene's own music object goes at once";
        EXPECT_EQ(&musica::_instance->gameObject(), music);
        Tune t = tune(run);
        EXPECT_EQ(t.playing, 1);
        EXPECT_GT(t.position, last) << "the tune goes on, it never starts again";
        last = t.position;
    }
}

TEST(Music, ASecondMusicObjectIsSilentAndGoneByTheEndOfItsFrame) {
    AppRun run;
    ASSERT_TRUE(run.load("quarto1"));
    run.frames(1);
    musica* first = musica::_instance.get();
    ASSERT_TRUE(run.add(R"({"objects": [{"template": "musica", "name": "outra"}]})").empty());
    eng::GameObject* dup = run.find("outra");
    ASSERT_NE(dup, nullptr);
    EXPECT_FLOAT_EQ(dup->getComponent<eng::AudioSource>()->volume(), 0.f);
    EXPECT_TRUE(dup->markedForDestroy());
    run.frames(1);
    EXPECT_EQ(run.find("outra"), nullptr);
    EXPECT_EQ(musica::_instance.get(), first);
    EXPECT_EQ(tune(run).playing, 1);
}

// The tune as stored (Ogg Vorbis, decoded in slices): as long as its recipe's one pass, and
// its end runs into its start with no bigger step than its samples make beside the seam.
TEST(MusicStored, TheTuneLoopsWithoutASeamAtTheLengthOfItsRecipe) {
    std::ifstream in(std::string(GAME_SOURCE_ASSETS) + "/sounds/musica.notes");
    std::stringstream text;
    text << in.rdbuf();
    const notes::Song song = notes::parse(text.str(), "musica.notes");
    std::string error;
    auto clip = eng::loadAudioClip(content() + "/fx/musica.ogg", "fx/musica", error);
    ASSERT_NE(clip, nullptr) << error;
    while (eng::decodeMore(*clip, eng::kAudioRate)) {
    }
    ASSERT_TRUE(clip->complete());
    EXPECT_EQ(clip->frames(), notes::length_in_frames(song, eng::kAudioRate));

    const auto& s = clip->samples;
    const std::size_t n = std::size_t(clip->frames());
    for (std::size_t ch = 0; ch < 2; ++ch) {
        auto at = [&](std::size_t frame) { return int(s[frame * 2 + ch]); };
        int beside = 0;  // the largest step within 10 ms either side of the seam
        for (std::size_t i = 0; i < 480; ++i) {
            beside = std::max(beside, std::abs(at(i + 1) - at(i)));
            beside = std::max(beside, std::abs(at(n - 1 - i) - at(n - 2 - i)));
        }
        EXPECT_LE(std::abs(at(0) - at(n - 1)), beside * 3 / 2) << "channel " << ch;
        EXPECT_GT(beside, 0) << "the seam is not silence";
    }
}
