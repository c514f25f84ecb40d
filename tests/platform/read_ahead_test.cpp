// The scenes a scene's buttons lead to, read while it is at rest: their files are read once and
// kept, their sounds go again, some of their pictures are decoded ahead (and let go when not
// used), and what is wrong in one comes out when it is loaded, in the same words as without
// reading ahead.
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "harness.h"
#include "platform/render/image.h"

using namespace eng;
using testing_support::TempDir;

namespace {

// Builds a small game folder on disk for each test and drives the engine's read-ahead by hand, one
// readAheadStep call at a time, to see what each step leaves in memory. The fixture writes the
// sounds, pictures and scenes, a link function registered before main tells the engine which
// scenes follow "portaria", and each test makes its own engine over the folder. Loading "portaria"
// has to come first, since its links are what the steps then work through. The checks go by
// pointers, resident counts and the number of reported errors.
const std::string kAudio = std::string(TEST_FIXTURES) + "/audio/";

void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The strings go into the JSON unescaped, so a name, clip or sprite must hold no quote or
// backslash.
std::string object(const std::string& name, const std::string& clip, const std::string& sprite) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "AudioSource", "clip": ")" + clip +
           R"("}, {"type": "SpriteRenderer", "sprite": ")" + sprite + R"("}]})";
}

// "portaria" leads to "patio" (which shares fx/a with it and adds fx/b), to itself, to a scene
// with a fault, and to one that is not there.
const bool ligacoes = Assets::addLinksFrom([](const std::string& scene) {
    // The order matters: the first test expects "patio" after one step, then "torto", then
    // "sumido". The link back to "portaria" must cost no step, so the calls return true four times
    // (three scenes, then the pictures) and false on the fifth.
    if (scene == "portaria") return std::vector<std::string>{"patio", "portaria", "torto", "sumido"};
    return std::vector<std::string>{};
});

class ReadAhead : public ::testing::Test {
protected:
    ReadAhead() {
        namespace fs = std::filesystem;
        // copy_file does not create missing folders, so "fx" has to exist before the sounds are
        // copied.
        fs::create_directories(dir.path() / "fx");
        // Both clips are copies of one recording; they count as two because their names differ.
        for (const char* n : {"a", "b"})
            fs::copy_file(kAudio + "tone_source_48000.ogg", dir.path() / "fx" / (std::string(n) + ".ogg"));
        // Opaque white, 4 bytes a pixel; the 64 passed below is the length of a row, 16 * 4.
        std::vector<uint8_t> px(16u * 16u * 4u, 255);
        for (const char* n : {"p", "q"})
            EXPECT_TRUE(stbi_write_png((dir.path() / (std::string(n) + ".png")).string().c_str(), 16, 16, 4, px.data(), 64));
        // Larger decoded than all the pictures decoded ahead may be.
        const int side = 1200;
        std::vector<uint8_t> big(std::size_t(side) * side * 4, 255);
        // 1200 * 1200 * 4 is 5,760,000 bytes. If the bound is ever raised past that, this fails
        // here and points at the fixture, not at the read-ahead.
        EXPECT_GT(big.size(), Assets::kAheadPictureBytes);
        EXPECT_TRUE(stbi_write_png((dir.path() / "grande.png").string().c_str(), side, side, 4, big.data(), side * 4));
        write(dir.path() / "scenes" / "portaria.json", R"({"objects": [)" + object("um", "fx/a", "p") + "]}");
        write(dir.path() / "scenes" / "patio.json", R"({"objects": [)" + object("um", "fx/a", "p") + "," +
                                                         object("dois", "fx/b", "q") + "," + object("tres", "fx/b", "grande") +
                                                         "]}");
        // Well-formed JSON whose component type is unknown, so the fault is in the content, not
        // the syntax. "sumido" gets no file at all.
        write(dir.path() / "scenes" / "torto.json", R"({"objects": [{"name": "x", "components": [{"type": "NoSuchThing"}]}]})");
    }
    std::unique_ptr<Engine> engine() {
        EngineOptions o;
        o.assetDir = dir.str();
        return std::make_unique<Engine>(o);
    }
    // Outlives the engines, which are locals of the test bodies, so the folder is still there
    // while they run.
    TempDir dir;
};

}  // namespace

TEST_F(ReadAhead, TheScenesLedToAreReadOneAStepTheirSoundsGoAgainThenSomeOfTheirPicturesDecode) {
    auto e = engine();
    ASSERT_TRUE(e->loadSceneNow("portaria"));
    std::string err;
    const AudioClip* a = e->assets().clip("fx/a", err);
    ASSERT_NE(a, nullptr) << err;
    // Kept to tell later whether the samples were decoded again: a new buffer would normally have
    // another address.
    const std::int16_t* aSamples = a->samples.data();
    EXPECT_FALSE(e->assets().sceneRead("patio"));
    // Compared as a difference, so errors reported earlier do not matter.
    const std::size_t errorsBefore = reportedErrorCount();

    ASSERT_TRUE(e->assets().readAheadStep());
    EXPECT_TRUE(e->assets().sceneRead("patio"));
    EXPECT_FALSE(e->assets().sceneRead("torto")) << "one scene a step";
    e->frame(1.0 / 60);
    // Asking for a clip by name brings it back, so the count tells.
    EXPECT_EQ(e->assets().residentClips(), 1) << "fx/b is patio's alone: let go again";
    EXPECT_EQ(a->samples.data(), aSamples) << "fx/a is the scene on's too: kept as it was";
    const Image* p = e->assets().sprite(std::string_view("p"));
    const Image* q = e->assets().sprite(std::string_view("q"));
    const Image* grande = e->assets().sprite(std::string_view("grande"));
    ASSERT_TRUE(p && q && grande);
    // Pixels can sit in either rgba or ahead, so both must be empty for a picture that is not
    // decoded.
    EXPECT_TRUE(q->rgba.empty() && !q->ahead) << "read, its pictures only probed so far";

    EXPECT_TRUE(e->assets().readAheadStep()) << "torto, whose fault is kept for its load";
    EXPECT_TRUE(e->assets().readAheadStep()) << "sumido, which is not there";
    ASSERT_TRUE(e->assets().readAheadStep()) << "then the pictures of the scenes led to";
    EXPECT_NE(q->ahead, nullptr);
    EXPECT_EQ(p->ahead, nullptr) << "the scene on's own are held by its textures";
    EXPECT_TRUE(grande->rgba.empty() && !grande->ahead) << "past the bound: decoded when drawn";
    EXPECT_EQ(e->assets().picturesDecodedAhead(), 1u);
    EXPECT_FALSE(e->assets().readAheadStep()) << "nothing left: the scene on itself is never read again";
    EXPECT_EQ(reportedErrorCount(), errorsBefore) << "reading ahead reports nothing";

    // Taken before the load, so that the same address afterwards shows the scene was not built a
    // second time.
    const ScenePrototype* patio = e->assets().scene("patio");
    ASSERT_TRUE(e->loadSceneNow("patio"));
    EXPECT_EQ(e->assets().scene("patio"), patio) << "the load takes the scene read ahead";
    EXPECT_EQ(e->assets().residentClips(), 2) << "and its sounds come back with it";
    EXPECT_NE(q->ahead, nullptr) << "kept for the new scene's first frames";
    for (int i = 0; i < Assets::kAheadKeptFrames; ++i) e->frame(1.0 / 60);
    EXPECT_TRUE(q->rgba.empty() && !q->ahead) << "not drawn by them: let go";
}

TEST_F(ReadAhead, PicturesDecodedAheadGoAtOnceWhenTheSceneEnteredDoesNotNameThem) {
    auto e = engine();
    ASSERT_TRUE(e->loadSceneNow("portaria"));
    // Steps until one returns false, that is, until nothing is left to read or decode.
    while (e->assets().readAheadStep()) {
    }
    const Image* q = e->assets().sprite(std::string_view("q"));
    ASSERT_NE(q, nullptr);
    ASSERT_NE(q->ahead, nullptr);
    // "portaria" names p alone, so q has no claim to stay through this load.
    ASSERT_TRUE(e->loadSceneNow("portaria"));  // the same screen again, which does not show it
    EXPECT_TRUE(q->rgba.empty() && !q->ahead);
    EXPECT_EQ(e->assets().picturesDecodedAhead(), 0u);
    while (e->assets().readAheadStep()) {
    }
    EXPECT_NE(q->ahead, nullptr) << "and ahead again while that screen rests";
}

TEST_F(ReadAhead, AFaultySceneReadAheadFailsItsLoadInTheSameWordsAsOneReadThen) {
    // Both engines use the same folder, but atOnce never takes a step, so its messages come from a
    // plain read and serve as the reference.
    auto ahead = engine(), atOnce = engine();
    ASSERT_TRUE(ahead->loadSceneNow("portaria"));
    while (ahead->assets().readAheadStep()) {
    }
    for (const char* name : {"torto", "sumido"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> late, now;
        EXPECT_EQ(ahead->assets().scene(name, late), nullptr);
        EXPECT_EQ(atOnce->assets().scene(name, now), nullptr);
        // Without this, two empty lists would pass the comparison below.
        EXPECT_FALSE(now.empty());
        EXPECT_EQ(late, now);
        const std::size_t before = reportedErrorCount();
        EXPECT_FALSE(ahead->loadSceneNow(name));
        EXPECT_GT(reportedErrorCount(), before) << "reported when it is loaded";
        // A failed load leaves the scene that was on in place, so the second name starts from
        // "portaria" too.
        EXPECT_EQ(ahead->activeSceneName(), "portaria");
    }
}
