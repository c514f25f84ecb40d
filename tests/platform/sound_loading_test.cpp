// Sounds as the content stores them: Ogg Vorbis decoded straight to 16 bits, long clips in
// slices, and each scene holding only its own sounds.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "harness.h"

using namespace eng;
using testing_support::TempDir;

namespace {

const std::string kAudio = std::string(TEST_FIXTURES) + "/audio/";

double rmsDb(const AudioClip& c) {
    double sum = 0;
    for (std::int16_t s : c.samples) sum += double(s) * s;
    return 20 * std::log10(std::sqrt(sum / double(c.samples.size())) / 32768.0);
}

std::unique_ptr<AudioClip> load(const std::string& file, std::string& error) {
    return loadAudioClip(kAudio + file, "fx/tone", error);
}

void finish(AudioClip& c, int slice = kAudioRate) {
    while (decodeMore(c, slice)) {
    }
}

}  // namespace

TEST(SoundLoading, AnOggClipHasTheLengthAndLevelOfTheWavItWasMadeFrom) {
    std::string error;
    auto wav = load("tone_source_48000.wav", error);
    ASSERT_NE(wav, nullptr) << error;
    auto ogg = load("tone_source_48000.ogg", error);
    ASSERT_NE(ogg, nullptr) << error;
    // Longer than the first slice: only that much is there at load, the rest comes in slices.
    EXPECT_EQ(ogg->readyFrames(), kClipFirstSliceFrames);
    EXPECT_FALSE(ogg->complete());
    EXPECT_EQ(ogg->frames(), wav->frames()) << "the length is known, and right, from the start";
    finish(*ogg);
    EXPECT_TRUE(ogg->complete());
    EXPECT_EQ(ogg->decoder, nullptr) << "the decoder goes once the clip is whole";
    ASSERT_EQ(ogg->frames(), wav->frames());
    EXPECT_NEAR(rmsDb(*ogg), rmsDb(*wav), 0.5);
    // The same sound, not only as loud: the sweep lines up sample by sample within coding noise.
    double err = 0;
    for (std::size_t i = 0; i < wav->samples.size(); ++i) err += std::abs(double(ogg->samples[i]) - wav->samples[i]);
    EXPECT_LT(err / double(wav->samples.size()), 300.0);
}

TEST(SoundLoading, SlicesOfAnySizeGiveTheSameSamples) {
    std::string error;
    auto a = load("tone_source_48000.ogg", error);
    auto b = load("tone_source_48000.ogg", error);
    ASSERT_TRUE(a && b) << error;
    finish(*a, 777);
    finish(*b, 1 << 20);
    EXPECT_EQ(a->samples, b->samples);
}

TEST(SoundLoading, AShortOrResampledClipIsWholeAtLoad) {
    std::string error;
    for (const char* f : {"vorbis_mono_48000.ogg", "vorbis_stereo_44100.ogg", "tone_source_48000.wav"}) {
        auto c = load(f, error);
        ASSERT_NE(c, nullptr) << f << ": " << error;
        EXPECT_TRUE(c->complete()) << f;
        EXPECT_EQ(c->decoder, nullptr) << f;
        EXPECT_FALSE(decodeMore(*c, 1000)) << f;
    }
}

// Ogg streams one after another in a file (chained) are refused, alike or not (the content
// build's own files share one serial number), since the samples could change shape part way.
TEST(SoundLoading, ChainedStreamsAreRefusedAtTheSecondStreamsFirstPage) {
    auto bytes = [](const char* f) {
        std::ifstream in(kAudio + f, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::pair<const char*, const char*> chains[] = {
        {"vorbis_mono_48000.ogg", "vorbis_stereo_44100.ogg"},  // another rate and channels
        {"tone_source_48000.ogg", "tune_48000.ogg"},            // another channel count, the same serial
        {"vorbis_mono_48000.ogg", "tone_source_48000.ogg"},     // alike, another serial
    };
    for (const auto& [a, b] : chains) {
        SCOPED_TRACE(std::string(a) + " + " + b);
        std::vector<char> file = bytes(a);
        const std::size_t second = file.size();
        const std::vector<char> more = bytes(b);
        file.insert(file.end(), more.begin(), more.end());
        std::string error;
        EXPECT_EQ(loadAudioClipFromMemory(file.data(), file.size(), "fx/two.ogg", "fx/two", error), nullptr);
        EXPECT_EQ(error, "fx/two.ogg: Ogg page at byte " + std::to_string(second) +
                             " begins another stream; only one Ogg Vorbis stream a file is supported");
    }
}

// The mixer never reads past what is decoded: silence there, the sound once it is in.
TEST(SoundLoading, TheMixerIsSilentPastWhatIsDecoded) {
    std::string error;
    auto clip = load("tone_source_48000.ogg", error);
    ASSERT_NE(clip, nullptr) << error;
    const int ready = int(clip->readyFrames());
    auto loudest = [](const std::vector<float>& v, std::size_t from, std::size_t to) {
        float m = 0;
        for (std::size_t i = from; i < to; ++i) m = std::max(m, std::fabs(v[i]));
        return m;
    };
    Mixer m(2);
    VoiceId v = m.createVoice();
    m.play(v, clip.get(), 1, false);
    std::vector<float> out(std::size_t(ready + 4800) * 2);
    m.render(out.data(), ready + 4800);
    EXPECT_GT(loudest(out, std::size_t(ready - 4800) * 2, std::size_t(ready) * 2), 0.1f);
    EXPECT_EQ(loudest(out, std::size_t(ready) * 2, out.size()), 0.f);
    EXPECT_TRUE(m.isPlaying(v)) << "time runs on at its full length";

    finish(*clip);
    m.play(v, clip.get(), 1, false);
    m.render(out.data(), ready + 4800);
    EXPECT_GT(loudest(out, std::size_t(ready) * 2, out.size()), 0.1f);
}

namespace {

void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string player(const std::string& name, const std::string& clip, bool playing = false) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "AudioSource", "clip": ")" + clip + R"(")" +
           (playing ? R"(, "playOnStart": true, "loop": true)" : "") + "}]}";
}

// Three clips and two scenes: "um" names fx/a and fx/b; "dois" names fx/b and, through a
// template, fx/c.
class SceneSounds : public ::testing::Test {
protected:
    SceneSounds() {
        namespace fs = std::filesystem;
        for (const char* n : {"a", "b", "c"})
            fs::copy_file(kAudio + "tone_source_48000.ogg", dir.path() / "fx" / (std::string(n) + ".ogg"));
        write(dir.path() / "scenes" / "um.json",
              R"({"objects": [)" + player("pa", "fx/a") + "," + player("pb", "fx/b") + "]}");
        write(dir.path() / "scenes" / "dois.json",
              R"({"objects": [)" + player("pb", "fx/b") + R"(, {"template": "comc"}]})");
        write(dir.path() / "templates" / "comc.json", player("pc", "fx/c"));
        EngineOptions o;
        o.assetDir = dir.str();
        engine = std::make_unique<Engine>(o);
    }
    const AudioClip* clip(const std::string& path) {
        std::string e;
        return engine->assets().clip(path, e);
    }
    TempDir dir = [] {
        TempDir d;
        std::filesystem::create_directories(d.path() / "fx");
        return d;
    }();
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(SceneSounds, LeavingASceneFreesItsSoundsButNotThoseTheNextSceneUses) {
    ASSERT_TRUE(engine->loadSceneNow("um"));
    const AudioClip* a = clip("fx/a");
    const AudioClip* b = clip("fx/b");
    ASSERT_TRUE(a && b);
    EXPECT_GT(a->frames(), 0);
    const std::int16_t* bSamples = b->samples.data();

    ASSERT_TRUE(engine->loadSceneNow("dois"));
    EXPECT_EQ(a->frames(), 0) << "fx/a is not in the scene now on";
    EXPECT_EQ(b->samples.data(), bSamples) << "fx/b is in both: kept as it was, not read again";
    const AudioClip* c = clip("fx/c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->frames(), 57600) << "a sound named through a template is the scene's too";

    ASSERT_TRUE(engine->loadSceneNow("um"));
    EXPECT_EQ(a->frames(), 57600) << "fx/a comes back with its scene";
    EXPECT_EQ(c->frames(), 0);
    // A slice a frame brings it back whole.
    for (int i = 0; i < 3; ++i) engine->frame(1.0 / 60);
    EXPECT_TRUE(a->complete());
}

TEST_F(SceneSounds, ASoundPlayingAcrossTheLoadIsKeptAndAFreedOneComesBackWhenPlayed) {
    ASSERT_TRUE(engine->loadSceneNow("um"));
    // Music that survives scene loads, as the game's tune does.
    GameObject* music = engine->createObject("music");
    auto* src = music->addComponent<AudioSource>();
    src->setClip(clip("fx/a"));
    src->setLoop(true);
    src->play();
    engine->keepAcrossLoads(music);
    ASSERT_TRUE(engine->loadSceneNow("dois"));
    const AudioClip* a = clip("fx/a");
    EXPECT_GT(a->frames(), 0) << "it is playing";
    EXPECT_TRUE(src->isPlaying());

    // Stopped, it goes with the next load; played again, it is read again.
    src->stop();
    ASSERT_TRUE(engine->loadSceneNow("dois"));
    EXPECT_EQ(a->frames(), 0);
    src->play();
    EXPECT_EQ(a->frames(), 57600);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(SceneSounds, AMissingOrBrokenOggIsAnErrorNamingTheFile) {
    write(dir.path() / "fx" / "lixo.ogg", "OggS this is no Ogg stream at all");
    std::string e;
    EXPECT_EQ(engine->assets().clip("fx/lixo", e), nullptr);
    EXPECT_NE(e.find((dir.path() / "fx" / "lixo.ogg").string()), std::string::npos) << e;
    EXPECT_NE(e.find("fx/lixo"), std::string::npos) << e;
    EXPECT_EQ(engine->assets().clip("fx/nada", e), nullptr);
    EXPECT_NE(e.find((dir.path() / "fx" / "nada.ogg").string()), std::string::npos) << e;
}

// Dozens of clips waiting to be decoded do not hold up the one that plays: it is always
// decoded ahead of where it is heard.
TEST_F(SceneSounds, AClipThatPlaysIsDecodedAheadOfItsSoundWhileOthersWait) {
    ASSERT_TRUE(engine->loadSceneNow("um"));
    std::vector<const AudioClip*> waiting;
    for (int i = 0; i < 40; ++i) {
        std::filesystem::copy_file(kAudio + "tone_source_48000.ogg", dir.path() / "fx" / ("n" + std::to_string(i) + ".ogg"));
        waiting.push_back(clip("fx/n" + std::to_string(i)));
        ASSERT_NE(waiting.back(), nullptr);
    }
    GameObject* go = engine->createObject("tocador");
    auto* src = go->addComponent<AudioSource>();
    src->setClip(waiting.back());  // loaded last: the others come first in the queue
    src->play();
    Mixer& m = engine->audio().mixer();
    VoiceId voice = kNoVoice;
    for (VoiceId v = 0; v < m.maxVoices(); ++v)
        if (m.isVoice(v) && m.clip(v) == waiting.back()) voice = v;
    ASSERT_NE(voice, kNoVoice);
    for (int f = 0; f < 60 && src->isPlaying(); ++f) {
        engine->frame(1.0 / 60);
        if (src->isPlaying()) {
            ASSERT_GT(waiting.back()->readyFrames(), m.position(voice) + 800) << "frame " << f;
        }
    }
    EXPECT_TRUE(waiting.back()->complete());
    EXPECT_FALSE(waiting[waiting.size() - 2]->complete()) << "the others, queued before it, still wait their turn";
    engine->assets().completeClip(waiting[waiting.size() - 2]);
    EXPECT_TRUE(waiting[waiting.size() - 2]->complete()) << "asked for whole, it is decoded at once";
}

// A tune is held only while it plays: never decoded ahead in the background, let go a second
// after it goes silent, read again when played; a scene full of tunes holds only those heard.
TEST_F(SceneSounds, ALongClipIsHeldOnlyWhileItPlaysAndReadAgainWhenPlayedAgain) {
    std::filesystem::copy_file(kAudio + "tune_48000.ogg", dir.path() / "fx" / "tune.ogg");
    write(dir.path() / "scenes" / "tres.json",
          R"({"objects": [)" + player("pt", "fx/tune") + "," + player("pa", "fx/a") + "]}");
    ASSERT_TRUE(engine->loadSceneNow("tres"));
    const AudioClip* tune = clip("fx/tune");
    const AudioClip* a = clip("fx/a");
    ASSERT_TRUE(tune && a);
    ASSERT_GE(tune->length(), Assets::kLongClipSeconds) << "the fixture must be a long clip";
    const int frames = tune->frames();
    EXPECT_EQ(tune->readyFrames(), kClipFirstSliceFrames);
    auto run = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine->frame(1.0 / 60);
    };
    run(0.5);
    EXPECT_TRUE(a->complete()) << "a short clip is decoded in the background";
    EXPECT_EQ(tune->readyFrames(), kClipFirstSliceFrames) << "a silent tune is not";
    run(0.6);
    EXPECT_EQ(tune->frames(), 0) << "silent for a second: let go";

    GameObject* pt = engine->find("pt");
    ASSERT_NE(pt, nullptr);
    auto* src = pt->getComponent<AudioSource>();
    src->play();
    EXPECT_EQ(tune->frames(), frames) << "played again, it is read again";
    Mixer& m = engine->audio().mixer();
    VoiceId voice = kNoVoice;
    for (VoiceId v = 0; v < m.maxVoices(); ++v)
        if (m.isVoice(v) && m.clip(v) == tune) voice = v;
    ASSERT_NE(voice, kNoVoice);
    for (int f = 0; src->isPlaying(); ++f) {
        ASSERT_LT(f, 60 * 8) << "a 6.5-s tune ends";
        if (!tune->complete()) {
            ASSERT_GT(tune->readyFrames(), m.position(voice) + 800) << "frame " << f;
        }
        engine->frame(1.0 / 60);
    }
    ASSERT_TRUE(tune->complete()) << "heard to its end, it is whole";
    std::string error;
    auto fresh = loadAudioClip((dir.path() / "fx" / "tune.ogg").string(), "fx/tune", error);
    ASSERT_NE(fresh, nullptr) << error;
    while (decodeMore(*fresh, kAudioRate)) {
    }
    EXPECT_TRUE(tune->samples == fresh->samples) << "the same sound as a whole read of the file";

    // Played again within the second it is kept: the same samples, not read again.
    const std::int16_t* held = tune->samples.data();
    run(0.5);
    src->play();
    EXPECT_EQ(tune->samples.data(), held);
    src->stop();
    run(1.2);
    EXPECT_EQ(tune->frames(), 0) << "stopped, it goes again";
    EXPECT_GT(a->frames(), 0) << "the short clip of the scene stays";
}

// At start-up the first scene's clips are read on worker threads while the rest of it is read:
// the same sounds, and the same errors in the same words, as read at once.
TEST_F(SceneSounds, ClipsReadAheadAtStartUpAreTheSameAsReadAtOnceAndSoAreTheirErrors) {
    write(dir.path() / "fx" / "lixo.ogg", "OggS this is no Ogg stream at all");
    write(dir.path() / "scenes" / "mau.json",
          R"({"objects": [)" + player("pa", "fx/a") + "," + player("pl", "fx/lixo") + "]}");
    EngineOptions o;
    o.assetDir = dir.str();
    Engine atOnce(o);
    engine->assets().setDecodeAhead(true);

    std::vector<std::string> ahead, once;
    EXPECT_EQ(engine->assets().scene("mau", ahead), nullptr);
    EXPECT_EQ(atOnce.assets().scene("mau", once), nullptr);
    EXPECT_EQ(ahead, once);
    ASSERT_EQ(ahead.size(), 1u);
    EXPECT_NE(ahead[0].find("/objects/1/"), std::string::npos) << ahead[0];
    EXPECT_NE(ahead[0].find((dir.path() / "fx" / "lixo.ogg").string()), std::string::npos) << ahead[0];
    std::string e;
    EXPECT_EQ(engine->assets().clip("fx/lixo", e), nullptr) << "no clip under a broken file's name";
    EXPECT_NE(e.find("lixo.ogg"), std::string::npos) << e;

    ASSERT_TRUE(engine->loadSceneNow("dois"));  // fx/b, and fx/c through a template
    ASSERT_TRUE(atOnce.loadSceneNow("dois"));
    for (const char* path : {"fx/b", "fx/c"}) {
        SCOPED_TRACE(path);
        const AudioClip* a = clip(path);
        const AudioClip* b = atOnce.assets().clip(path, e);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->frames(), b->frames());
        EXPECT_EQ(a->readyFrames(), b->readyFrames());
        engine->assets().completeClip(a);
        atOnce.assets().completeClip(b);
        EXPECT_TRUE(a->samples == b->samples);
    }
}

// In a window a scene's sounds are read on worker threads as it is entered: each is the same as
// read at once, a sound played before its read is done has it, the next scene lets go of those
// it does not name even if their reads were not done, and a fault is worded as when read at once.
TEST_F(SceneSounds, SoundsReadAsTheirSceneIsEnteredAreTheSameAsReadAtOnce) {
    EngineOptions o;
    o.assetDir = dir.str();
    Engine atOnce(o);
    engine->assets().setSoundsReadOnEntry(true);
    for (Engine* e : {engine.get(), &atOnce}) {
        ASSERT_TRUE(e->loadSceneNow("um"));
        ASSERT_TRUE(e->loadSceneNow("dois"));  // fx/a goes
        ASSERT_TRUE(e->loadSceneNow("um"));    // and comes back
    }
    std::string e;
    const AudioClip* a = engine->assets().clip("fx/a", e);  // asked for: waits for its read
    ASSERT_NE(a, nullptr) << e;
    const AudioClip* a1 = atOnce.assets().clip("fx/a", e);
    EXPECT_EQ(a->frames(), a1->frames());
    EXPECT_EQ(a->readyFrames(), a1->readyFrames());
    engine->assets().completeClip(a);
    atOnce.assets().completeClip(a1);
    EXPECT_TRUE(a->samples == a1->samples);

    for (Engine* en : {engine.get(), &atOnce}) {
        ASSERT_TRUE(en->loadSceneNow("dois"));
        ASSERT_TRUE(en->loadSceneNow("um"));  // fx/a read again, not waited for
        ASSERT_TRUE(en->loadSceneNow("dois"));
        en->frame(1.0 / 60);
    }
    EXPECT_EQ(a->frames(), 0) << "fx/a let go again";
    EXPECT_EQ(a1->frames(), 0);

    // The file broken while it was let go: the same words, reported, and the clip silent.
    ASSERT_TRUE(engine->loadSceneNow("um"));
    ASSERT_TRUE(engine->loadSceneNow("dois"));
    write(dir.path() / "fx" / "a.ogg", "OggS this is no Ogg stream at all");
    const std::size_t before = reportedErrorCount();
    ASSERT_TRUE(engine->loadSceneNow("um"));
    ASSERT_TRUE(engine->loadSceneNow("dois"));  // its read is done by then, whatever the worker's pace
    EXPECT_EQ(reportedErrorCount(), before + 1);
    EXPECT_EQ(a->frames(), 0);
}
