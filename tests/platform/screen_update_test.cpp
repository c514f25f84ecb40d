// A window's frames drawn only when they change what it shows: a scene at rest is neither drawn nor
// presented, any change is drawn in its own frame, and what the target shows is always what
// drawing every frame would show (a second target that does, beside it, is the reference).
#include <ostream>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/render/draw_list.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/screen_update.h"
#include "platform/render/target.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

class ScreenUpdateTest : public EngineTest {
public:
    void SetUp() override {
        ASSERT_TRUE(e().loadSceneNow("drawing"));
        // A button that swells when pressed (its state machine scales it), over the world.
        GameObject* botao = e().createObject("botao");
        botao->transform().setPosition({0, -1.5f, 0});
        auto* sr = botao->addComponent<SpriteRenderer>();
        sr->setSprite(e().assets().sprite("dot"));
        sr->sortingOrder = 5;
        e().createObject("brilho", &botao->transform())->setActive(false);
        anim = botao->addComponent<Animator>();
        anim->setController(e().assets().animController("botao"));
        ASSERT_NE(anim->controller(), nullptr);
        kept = RenderTarget::offscreen(400, 300);
        every = RenderTarget::offscreen(400, 300);
        ASSERT_TRUE(kept && every);
        screen = kept.get();
    }

    // One frame: logic, then the kept target draws (and presents) only if the frame changed,
    // while the reference draws and presents every frame. True if the kept target drew.
    bool frame() {
        frames(1);
        const bool drew = update.draw(e(), *screen);
        if (drew) screen->present();
        RenderTarget& ref = screen == kept.get() ? *every : *everyOther;
        renderScene(e(), ref);
        ref.present();
        return drew;
    }
    // Frames until one draws nothing (what moves has stopped, and a size new in the last frame
    // got its own texture); false if the scene does not come to rest within two seconds.
    bool settle() {
        for (int i = 0; i < 120; ++i)
            if (!frame()) return true;
        return false;
    }
    // What the kept target shows is what the one drawing every frame shows.
    void expectSamePicture(const std::string& when) {
        RenderTarget& ref = screen == kept.get() ? *every : *everyOther;
        std::string err;
        const std::vector<uint8_t> shown = screen->readPixels(err), want = ref.readPixels(err);
        ASSERT_FALSE(want.empty()) << err;
        EXPECT_TRUE(shown == want) << when << ": the screen does not show the frame";
    }

    Engine& eng() { return e(); }
    GameObject* object(const std::string& name) { return find(name); }
    SpriteRenderer* sprite(const std::string& name) { return find(name)->getComponent<SpriteRenderer>(); }

    Animator* anim = nullptr;
    std::unique_ptr<RenderTarget> kept, every;
    std::unique_ptr<RenderTarget> keptOther, everyOther;  // a screen of another size
    RenderTarget* screen = nullptr;
    ScreenUpdate update;
};

}  // namespace

TEST_F(ScreenUpdateTest, AStillSceneIsNeitherDrawnNorPresentedOnceAtRest) {
    ASSERT_TRUE(frame()) << "the first frame is drawn";
    ASSERT_TRUE(settle());
    for (int i = 0; i < 120; ++i) ASSERT_FALSE(frame()) << "still frame " << i << " drawn";
    expectSamePicture("at rest");
}

struct Change {
    const char* name;
    void (*change)(ScreenUpdateTest&);
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class ScreenChangeTest : public ScreenUpdateTest, public ::testing::WithParamInterface<Change> {};

TEST_P(ScreenChangeTest, IsDrawnInItsOwnFrameAndThenTheSceneRestsAgain) {
    ASSERT_TRUE(frame());
    ASSERT_TRUE(settle());
    GetParam().change(*this);
    EXPECT_TRUE(frame()) << "the change is not drawn";
    expectSamePicture("the frame of the change");
    EXPECT_TRUE(settle()) << "it does not come to rest again";
    expectSamePicture("at rest after the change");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ScreenChangeTest,
    ::testing::Values(
        Change{"sprite_moves", [](ScreenUpdateTest& u) { u.object("far")->transform().setPosition({-2, 0.5f, 1}); }},
        Change{"sprite_turns", [](ScreenUpdateTest& u) { u.object("plain")->transform().setEulerAngles({0, 0, 30}); }},
        Change{"sprite_grows", [](ScreenUpdateTest& u) { u.object("near")->transform().setLocalScale({1.5f, 1.5f, 1}); }},
        Change{"tint_changes", [](ScreenUpdateTest& u) { u.sprite("under")->color = Color(1, 0.5f, 0, 1); }},
        Change{"sprite_fades", [](ScreenUpdateTest& u) { u.sprite("over")->color = Color(0, 1, 0, 0.5f); }},
        Change{"image_changes", [](ScreenUpdateTest& u) { u.sprite("plain")->setSprite(u.eng().assets().sprite("white")); }},
        Change{"sprite_flips", [](ScreenUpdateTest& u) { u.sprite("plain")->flipX = true; }},
        Change{"sorting_order_changes", [](ScreenUpdateTest& u) { u.sprite("under")->sortingOrder = 2; }},
        Change{"sprite_hidden", [](ScreenUpdateTest& u) { u.sprite("world")->setEnabled(false); }},
        Change{"object_deactivated", [](ScreenUpdateTest& u) { u.object("far")->setActive(false); }},
        Change{"object_appears",
               [](ScreenUpdateTest& u) {
                   u.eng().createObject("novo")->addComponent<SpriteRenderer>()->setSprite(u.eng().assets().sprite("white"));
               }},
        Change{"animation_runs", [](ScreenUpdateTest& u) { u.anim->play("clique"); }},
        Change{"camera_moves", [](ScreenUpdateTest& u) { u.object("Main Camera")->transform().setPosition({0.5f, 0, -10}); }},
        Change{"camera_zooms", [](ScreenUpdateTest& u) { u.object("Main Camera")->getComponent<Camera>()->orthographicSize = 4; }},
        Change{"background_changes",
               [](ScreenUpdateTest& u) { u.object("Main Camera")->getComponent<Camera>()->backgroundColor = Color(0, 0, 0.5f); }},
        Change{"line_changes", [](ScreenUpdateTest& u) { u.object("line")->getComponent<LineRenderer>()->setPosition(1, {5, -2, 0}); }},
        Change{"line_width_changes", [](ScreenUpdateTest& u) { u.object("line")->getComponent<LineRenderer>()->width = 0.5f; }},
        Change{"ui_image_tint_changes", [](ScreenUpdateTest& u) { u.object("ui")->getComponent<UIImage>()->color = Color(1, 1, 1, 1); }},
        Change{"ui_image_moves", [](ScreenUpdateTest& u) { u.object("ui")->transform().setPosition({2, 2, 0}); }},
        Change{"banner_shows",
               [](ScreenUpdateTest& u) {
                   BannerClient& b = u.eng().banner();
                   b.show(b.create("unit", BannerSize::Standard, AdPosition::TopRight));
               }},
        // A window's target changes size under the same screen; offscreen ones have a size of
        // their own, so the frame goes on to a pair of another size.
        Change{"screen_resizes",
               [](ScreenUpdateTest& u) {
                   u.keptOther = RenderTarget::offscreen(320, 300);
                   u.everyOther = RenderTarget::offscreen(320, 300);
                   u.screen = u.keptOther.get();
               }},
        // A renderer reset: the textures and the picture go.
        Change{"textures_let_go",
               [](ScreenUpdateTest& u) {
                   u.kept->clear(Color(1, 0, 0, 1));
                   u.kept->dropTextures();
               }},
        // Uncovered, restored: the window says its picture is gone.
        Change{"window_picture_lost",
               [](ScreenUpdateTest& u) {
                   u.kept->clear(Color(1, 0, 0, 1));
                   u.update.invalidate();
               }}),
    [](const ::testing::TestParamInfo<Change>& p) { return std::string(p.param.name); });

TEST_F(ScreenUpdateTest, AnAnimationIsDrawnEveryFrameItMoves) {
    ASSERT_TRUE(frame());
    ASSERT_TRUE(settle());
    anim->play("clique");
    int moving = 0;
    while (anim->currentStateName() == "clique") {
        ASSERT_LT(moving, 60) << "the click never ends";
        EXPECT_TRUE(frame()) << "frame " << moving << " of the click";
        expectSamePicture("frame " + std::to_string(moving) + " of the click");
        ++moving;
    }
    EXPECT_GE(moving, 25);  // 0.5 s of it
    EXPECT_TRUE(settle());
    expectSamePicture("after the click");
}

TEST_F(ScreenUpdateTest, AScreenshotDrawsWhetherOrNotTheFrameChanged) {
    ASSERT_TRUE(frame());
    ASSERT_TRUE(settle());
    // Something else drawn on the target, as if the window's picture had been taken over.
    kept->clear(Color(1, 0, 0, 1));
    renderScene(e(), *kept);
    expectSamePicture("a screenshot of a still frame");
}

TEST(DrawListTest, TheSameFrameGatheredTwiceIsTheSame) {
    // The comparison that keeps a still frame off the screen must see two gatherings of an
    // unchanged scene as one frame, and a nearby different number as another.
    EngineOptions o;
    o.assetDir = testing_support::fixtureContent();
    Engine e(o);
    ASSERT_TRUE(e.loadSceneNow("drawing"));
    auto target = RenderTarget::offscreen(400, 300);
    ASSERT_NE(target, nullptr);
    DrawList a, b;
    gatherScene(e, *target, a);
    gatherScene(e, *target, b);
    EXPECT_GT(a.size(), 5u);
    EXPECT_TRUE(a.sameAs(b));
    const Image* white = e.assets().sprite("white");
    ASSERT_NE(white, nullptr);
    a.picture(*white, {1, 1}, {2, 2}, 0, false, Color::white());
    b.picture(*white, {1, 1}, {2, 2}, 0, false, Color(1, 1, 1, 0.999f));
    EXPECT_FALSE(a.sameAs(b)) << "a tint a hair off";
}
