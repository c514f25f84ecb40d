// Leaving a scene and coming back, over and over, leaks nothing: live objects, components, Box2D
// bodies, textures, sound voices and the heap in use come back to the same figures. Each visit
// lands a finger on the middle of the screen (a toy pressed, a sound, a marker) and leaves
// with it still down, the hardest way out. Under the sanitizers the leak checker watches too.
#include <cstdio>

#include "platform/app/monkey.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/target.h"
#include "game_test.h"

using namespace gametest;

namespace {

// Where each visit leaves to, the smallest scene: the figures are taken there, in the same
// place every time.
constexpr const char* kElsewhere = "splash";

struct Figures {
    std::size_t objects = 0, components = 0, textures = 0;
    int bodies = 0, voices = 0;
    double heapMb = 0, textureMb = 0;
};

std::ostream& operator<<(std::ostream& out, const Figures& f) {
    return out << f.objects << " objects, " << f.components << " components, " << f.bodies << " bodies, " << f.textures
               << " textures (" << f.textureMb << " MB), " << f.voices << " voices, " << f.heapMb << " MB of heap";
}

class Revisits : public ::testing::Test {
protected:
    void SetUp() override {
        target = eng::RenderTarget::offscreen(320, 180);
        ASSERT_TRUE(target);
    }

    // In the scene for a few frames with a finger down, drawn once, then out again. The random
    // numbers start the same each time, so that every visit draws the same pictures and plays the
    // same sounds: a cache filled by a new random choice is not a leak.
    void visit(const std::string& scene) {
        run->random().seed(7);
        ASSERT_TRUE(run.load(scene)) << scene;
        run.frames(1);
        run->input().touchDown(1, {160, 90});
        run.frames(3);
        eng::renderScene(run.engine(), *target);
        target->present();
        ASSERT_TRUE(run.load(kElsewhere));
        run->input().touchUp(1);
        run.frames(2);
    }

    Figures figures() {
        Figures f;
        f.objects = run->objects().size();
        for (auto& o : run->objects()) f.components += o->components().size();
        f.bodies = run->physics().bodyCount();
        f.textures = target->textureCount();
        f.textureMb = static_cast<double>(target->textureBytes()) / (1024 * 1024);
        f.voices = run->audio().mixer().voiceCount();
        f.heapMb = eng::heapInUseMb();
        return f;
    }

    // The same as after the first visit; the heap may move by what a few new log lines and the
    // allocator's own bookkeeping take, never by a scene's worth.
    void expectSame(const Figures& first, const Figures& now, const std::string& scene, int rounds) {
        SCOPED_TRACE(scene + " after " + std::to_string(rounds) + " visits");
        EXPECT_EQ(now.objects, first.objects) << now;
        EXPECT_EQ(now.components, first.components) << now;
        EXPECT_EQ(now.bodies, first.bodies) << now;
        EXPECT_EQ(now.textures, first.textures) << now;
        EXPECT_EQ(now.voices, first.voices) << now;
        EXPECT_LT(now.heapMb - first.heapMb, 0.5) << first << " at first; now " << now;
    }

    // The first visits warm the caches (pictures, sounds, scene files, textures), which are kept
    // by design; every later one must leave the figures where they were.
    void revisit(const std::string& scene, int rounds) {
        for (int i = 0; i < 2; ++i) visit(scene);
        const Figures first = figures();
        for (int i = 2; i < rounds && !HasFatalFailure(); ++i) visit(scene);
        expectSame(first, figures(), scene, rounds);
    }

    AppRun run;
    std::unique_ptr<eng::RenderTarget> target;
};

}  // namespace

TEST_F(Revisits, EveryScene) {
    const auto scenes = run->assets().sceneNames();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& s : scenes) revisit(s, 12);
}

// A thousand times each: the scene of the most objects (the kart's park) and the one of the
// fingers' markers (the keyboard).
TEST_F(Revisits, AThousandTimes) {
    for (const char* s : {"jogo2_7", "jogo3_1"}) revisit(s, 1000);
}
