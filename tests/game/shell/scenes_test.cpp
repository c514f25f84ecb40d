// Whole scenes: what every scene must hold, and a child's tour through the app.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/app.h"
#include "platform/core/json_text.h"
#include "shell/navigation/botaoacao.h"
#include "shell/navigation/catalogo.h"
#include "shell/navigation/cliquemenu.h"
#include "shell/screen/limitetela.h"
#include "game_test.h"

using namespace gametest;

namespace {

// The widest extent of an object's collider, world units.
float colliderWidth(eng::GameObject* g) {
    // A circle gives its diameter and a box its narrower side, times the absolute world x scale,
    // so a mirrored object still measures positive: a 3 by 1.5 box at x scale -1 gives 1.5. An
    // object with neither collider gives 0, which fails the size check in expectButton.
    float s = std::fabs(g->transform().lossyScale().x);
    if (auto* c = g->getComponent<eng::CircleCollider2D>()) return 2 * c->radius() * s;
    if (auto* b = g->getComponent<eng::BoxCollider2D>()) return std::min(b->size().x, b->size().y) * s;
    return 0;
}

// Checks that the object exists, is wide enough and carries the behaviour. A missing object ends
// this helper alone, because ASSERT returns from the function it stands in; the calling test goes
// on with its next line.
void expectButton(AppRun& run, const std::string& name, const char* cls) {
    SCOPED_TRACE(name);
    eng::GameObject* g = run.find(name);
    ASSERT_NE(g, nullptr);
    EXPECT_GE(colliderWidth(g), 1.2f) << "a small child's finger needs a big target";
    bool has = false;
    // The class arrives as text, so it is compared with each component's registered class name,
    // and the order of the components does not matter.
    for (auto& c : g->components()) has = has || c->classInfo().name == cls;
    EXPECT_TRUE(has) << "no " << cls;
}

// Compares the bound operation and then asks the button itself: problema() is empty when the
// target object exists and knows the operation, so the right text in acao with a broken target
// still fails.
void expectAction(AppRun& run, const std::string& name, const std::string& acao) {
    SCOPED_TRACE(name);
    botaoacao* b = run.behaviourOn<botaoacao>(name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->acao, acao);
    EXPECT_EQ(b->problema(), "");
}

}  // namespace

TEST(Content, EverySceneTemplateAndStateMachineChecksClean) {
    AppRun run;
    auto errors = run->assets().checkAll();
    // ADD_FAILURE does not stop the test, so one run lists every content error along with the
    // scene mismatches below.
    for (auto& e : errors) ADD_FAILURE() << e;
    auto names = run->assets().sceneNames();
    const auto every = allScenes();
    // The two loops compare the lists in both directions. This one finds an expected scene that
    // the assets lack; the next one finds an asset scene that nothing expects.
    for (const std::string& s : every)
        EXPECT_NE(std::find(names.begin(), names.end(), s), names.end()) << s;
    // A scene no room lists is one no child can reach.
    for (const std::string& s : names) EXPECT_NE(std::find(every.begin(), every.end(), s), every.end()) << s;
}

TEST(Content, EveryCameraIsTheOrthographicMainCamera) {
    AppRun run;
    for (const std::string& s : allScenes()) {
        SCOPED_TRACE(s);
        ASSERT_TRUE(run.load(s));
        // Counted because the checks below run inside the loop: a scene without a main camera
        // would otherwise pass without checking anything.
        int mains = 0;
        for (auto& o : run->objects()) {
            auto* cam = o->getComponent<eng::Camera>();
            if (!cam || !o->inScene()) continue;
            if (o->name() != "Main Camera") {
                // The one other kind: the bounds reference of limitetela, which never draws.
                EXPECT_FALSE(cam->orthographic) << o->name();
                continue;
            }
            ++mains;
            EXPECT_TRUE(cam->orthographic);
            EXPECT_FLOAT_EQ(cam->orthographicSize, 5.f);
            // The half width may lie anywhere from 8.85 to 8.95, while the size and the depth must
            // match to float precision.
            EXPECT_NEAR(cam->minHalfWidth, 8.9f, 0.05f);
            EXPECT_FLOAT_EQ(o->transform().position().z, -10.f);
        }
        EXPECT_EQ(mains, 1);
    }
}

TEST(Content, EveryGameHasItsBackdropBannerAndButtons) {
    AppRun run;
    for (const catalogo::Quarto& q : catalogo::quartos())
        for (std::size_t k = 0; k < q.jogos.size(); ++k) {
            const catalogo::Jogo& j = q.jogos[k];
            SCOPED_TRACE(j.cena);
            ASSERT_TRUE(run.load(j.cena));
            eng::GameObject* fundo = run.find("fundo");
            ASSERT_NE(fundo, nullptr);
            // The backdrop's path is built from the room and game numbers, so game 7 of room 2
            // must show "cenario2_7". A scene copied from another game with its old backdrop fails
            // here.
            EXPECT_EQ(fundo->getComponent<eng::SpriteRenderer>()->sprite()->path,
                      "cenario" + num(j.quarto) + "_" + num(j.numero));
            EXPECT_FALSE(run.withBehaviour("banner").empty());
            expectButton(run, "voltar", "botaovoltar");
            EXPECT_EQ(run.object("voltar")->tag(), "Back");
            expectButton(run, "casa", "botaoacao");
            expectAction(run, "casa", "voltar_quarto");
            expectButton(run, "seguinte", "botaoacao");
            // The modulo takes the room's length from the catalogue: with ten games, k = 8 expects
            // the operation of index 9 and k = 9 that of index 0.
            expectAction(run, "seguinte", q.jogos[(k + 1) % q.jogos.size()].operacao);  // the tenth: the first
            // The first active object tagged Back (what Escape presses) is the back button.
            for (auto& o : run->objects())
                if (o->inScene() && o->activeInHierarchy() && o->tag() == "Back") {
                    EXPECT_EQ(o->name(), "voltar");
                    // The search stops at the first match, so the order of the objects in the
                    // scene matters: another active object tagged Back placed before the button
                    // fails the test, one placed after it does not.
                    break;
                }
        }
}

TEST(Content, EveryRoomHasItsPicturedGamesMuteHomeAndItsNeighbours) {
    AppRun run;
    const auto& quartos = catalogo::quartos();
    for (std::size_t i = 0; i < quartos.size(); ++i) {
        const catalogo::Quarto& q = quartos[i];
        SCOPED_TRACE(q.cena);
        ASSERT_TRUE(run.load(q.cena));
        for (const catalogo::Jogo& j : q.jogos) {
            expectButton(run, j.botao, "cliquequarto");
            // The picture is looked up from the tile's own transform, so a picture elsewhere in
            // the scene does not count. Game 3 of room 1 must show "miniatura1_3".
            eng::Transform* pic = run.object(j.botao)->transform().find("imagem");
            ASSERT_NE(pic, nullptr);
            EXPECT_EQ(pic->gameObject().getComponent<eng::SpriteRenderer>()->sprite()->path,
                      "miniatura" + num(j.quarto) + "_" + num(j.numero));
        }
        // No tile for a game the room does not list, nor for another room's game.
        for (eng::GameObject* b : run.withBehaviour("cliquequarto")) {
            // Null means that the name is no game's tile. The mute and home buttons share the
            // tiles' behaviour, so they turn up in this loop and are let through by name.
            const catalogo::Jogo* j = catalogo::jogoDoBotao(b->name());
            if (j) {
                EXPECT_EQ(j->quarto, q.numero) << b->name();
            } else {
                EXPECT_TRUE(b->name() == "mutar" || b->name() == "menu") << b->name() << " opens nothing";
            }
        }
        expectButton(run, "mutar", "cliquequarto");
        EXPECT_NE(run.object("mutar")->getComponent<eng::UIImage>(), nullptr);
        expectButton(run, "menu", "cliquequarto");
        EXPECT_EQ(run.object("menu")->tag(), "Back");
        if (i > 0) {
            expectAction(run, "quarto_anterior", quartos[i - 1].operacao);
        } else {
            // The first room must not have the arrow at all, rather than one that leads nowhere;
            // the last room is held to the same for its next arrow.
            EXPECT_EQ(run.find("quarto_anterior"), nullptr);
        }
        if (i + 1 < quartos.size()) {
            expectAction(run, "quarto_seguinte", quartos[i + 1].operacao);
        } else {
            EXPECT_EQ(run.find("quarto_seguinte"), nullptr);
        }
        // Exactly one: none would leave the room silent, and two would play over each other.
        EXPECT_EQ(run.withBehaviour("musica").size(), 1u);
        EXPECT_FALSE(run.withBehaviour("banner").empty());
    }
}

TEST(Content, TheMenuIsWiredForItsIntroAndEveryRoom) {
    AppRun run;
    ASSERT_TRUE(run.load("menu"));
    EXPECT_EQ(run.find("menu"), nullptr) << "the menu proper starts inactive";
    EXPECT_GE(run.withBehaviour("menugravidade").size(), 8u);
    for (eng::GameObject* d : run.withBehaviour("menugravidade")) EXPECT_NE(d->getComponent<eng::Rigidbody2D>(), nullptr);
    // With animmenu at 1 the menu opens past its intro. The value is set before the reload, and a
    // frame runs before the lookup, so that find() now returns the same object that was null
    // above.
    run->settings().setInt("animmenu", 1);
    ASSERT_TRUE(run.load("menu"));
    run.frames(1);
    ASSERT_NE(run.find("menu"), nullptr);
    for (const catalogo::Quarto& q : catalogo::quartos()) {
        const std::string& b = q.janela;
        SCOPED_TRACE(b);
        eng::GameObject* g = run.find(b);
        ASSERT_NE(g, nullptr);
        EXPECT_NE(g->getComponent<eng::BoxCollider2D>(), nullptr);
        auto* fx = g->getComponent<eng::AudioSource>();
        ASSERT_NE(fx, nullptr);
        // The source and its clip are asserted one after the other because the next line reads
        // through both; a window without a clip fails here instead of crashing the test program.
        ASSERT_NE(fx->clip(), nullptr);
        EXPECT_EQ(fx->clip()->path, "fx/clique");
        cliquemenu* c = g->getComponent<cliquemenu>();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->anim);
        // An index of 0 or more shows that the animation controller has a state of that name. Both
        // names must be spelled this way in the content of every window.
        EXPECT_GE(c->anim->controller()->stateIndex("transicao"), 0);
        EXPECT_GE(c->anim->controller()->stateIndex("fim"), 0);
    }
    // A window that is no room's would play its transition and open nothing.
    for (eng::GameObject* g : run.withBehaviour("cliquemenu")) {
        bool aRoom = false;
        for (const catalogo::Quarto& q : catalogo::quartos()) aRoom = aRoom || g->name() == q.janela;
        EXPECT_TRUE(aRoom) << g->name();
    }
}

TEST(Content, ScreenBoundsUseACameraThatMirrorsTheCorner) {
    // Wherever limitetela is placed, its camera must be a perspective one at a negative z;
    // an orthographic one would pin every piece to one edge.
    AppRun run;
    // Counts the pieces met over all the scenes. Without it the test would pass with nothing
    // checked if no scene used the behaviour any more.
    int found = 0;
    for (const std::string& s : allScenes()) {
        ASSERT_TRUE(run.load(s));
        for (eng::GameObject* g : run.withBehaviour("limitetela")) {
            SCOPED_TRACE(s + " " + g->path());
            ++found;
            limitetela* l = g->getComponent<limitetela>();
            ASSERT_TRUE(l->MainCamera);
            EXPECT_FALSE(l->MainCamera->orthographic);
            EXPECT_LT(l->MainCamera->transform().position().z, 0.f);
            EXPECT_NE(g->getComponent<eng::SpriteRenderer>(), nullptr);
        }
        if (!run.withBehaviour("limitetela").empty()) {
            // Frames run first, so that the bounds and sizes read below are those the behaviour
            // has worked out for the current view.
            run.frames(2);
            eng::Camera* view = eng::Camera::main();
            // Half the visible world size: a half height of 5 at an aspect of 2 gives a half width
            // of 10. The comparisons below use plus and minus these values, so they take the view
            // as centred on the origin.
            float halfW = view->halfHeight() * view->aspect(), halfH = view->halfHeight();
            for (eng::GameObject* g : run.withBehaviour("limitetela")) {
                limitetela* l = g->getComponent<limitetela>();
                // The lower limit must lie below the upper one. With screenBounds.x = -8 and
                // objectWidth = 1 the range is -7 to 7; with +8 it would be 9 to -9, which is
                // empty, and a clamp to it would hold the piece at one edge.
                EXPECT_LT(l->screenBounds.x + l->objectWidth, -l->screenBounds.x - l->objectWidth) << g->path();
                EXPECT_LT(l->screenBounds.y + l->objectHeight, -l->screenBounds.y - l->objectHeight) << g->path();
                // Flung far off in any direction, the piece comes back wholly inside the view.
                for (eng::Vec2 far : {eng::Vec2{50, 50}, eng::Vec2{-50, -50}, eng::Vec2{50, -3}}) {
                    g->transform().setPosition({far.x, far.y, 0});
                    // The piece is moved by hand, so a frame must pass for the behaviour to bring
                    // it back before its bounds are read.
                    run.frames(1);
                    // The sprite's bounds are measured rather than its centre, since a centre
                    // inside the view could still leave half the picture outside. The 1e-3 margin
                    // allows for float rounding at the edge.
                    eng::Bounds b = g->getComponent<eng::SpriteRenderer>()->bounds();
                    EXPECT_LE(b.max().x, halfW + 1e-3f) << g->path();
                    EXPECT_GE(b.min().x, -halfW - 1e-3f) << g->path();
                    EXPECT_LE(b.max().y, halfH + 1e-3f) << g->path();
                    EXPECT_GE(b.min().y, -halfH - 1e-3f) << g->path();
                }
            }
        }
    }
    EXPECT_GT(found, 0) << "at least one scene keeps its pieces on screen";
}

// A child's walk: splash, menu, every room, a game of each, and back.
// A game is laid out at rest: opened and left alone, nothing knocks, lands or rings in its first
// second. The music goes on, and so do the sounds a scene sets to play from its start or on a
// loop (the train's running).
TEST(Content, EveryGameOpensQuietWithoutATouch) {
    for (const std::string& cena : catalogo::cenasDosJogos()) {
        SCOPED_TRACE(cena);
        // A new run for each game, so that no sound or setting from the previous game reaches this
        // one.
        AppRun run;
        ASSERT_TRUE(run.load(cena));
        for (int f = 0; f < 60; ++f) {
            // One frame at a time, with the objects listed afresh after each, so that a short
            // sound or an object created on the way is caught too.
            run.frames(1);
            for (auto& o : run->objects()) {
                if (!o->inScene() || o->markedForDestroy() || o->name() == "musica") continue;
                const eng::AudioSource* a = o->getComponent<eng::AudioSource>();
                if (a && (a->playOnStart || a->loop())) continue;
                // Many objects have no audio source, so the pointer is tested before isPlaying().
                EXPECT_FALSE(a && a->isPlaying()) << o->name() << " sounds at frame " << f << ": " << clipPath(a);
            }
        }
    }
}

TEST(Tour, SplashMenuEveryRoomAGameOfEachAndBack) {
    AppRun run(SettingsStore::OwnFolder);
    ASSERT_TRUE(run.load("splash"));
    run.frames(2);
    EXPECT_TRUE(run->banner().shown()) << "the splash is not the menu";
    ASSERT_TRUE(run.runUntilScene("menu"));

    bool firstVisit = true;
    for (const catalogo::Quarto& q : catalogo::quartos()) {
        SCOPED_TRACE(q.cena);
        // A game from further along the tiles in each room.
        const catalogo::Jogo& jogo = q.jogos[(2 + 4 * (q.numero - 1)) % q.jogos.size()];
        // With ten tiles the index above is 2 in room 1, 6 in room 2, 0 in room 3, where 10 wraps
        // round, and 4 in room 4. Each pass starts from the menu and must end there, since the
        // next one relies on it.
        ASSERT_EQ(run.scene(), "menu");
        run.frames(1);
        EXPECT_FALSE(run->banner().shown()) << "hidden from the menu's first frame";
        if (firstVisit) {
            EXPECT_EQ(run.find("menu"), nullptr) << "the intro first";
            EXPECT_NE(run.find("intro"), nullptr);
            // The wait is capped at 600 frames, so an intro that never ends fails at the assertion
            // below instead of hanging the test.
            for (int f = 0; f < 600 && !run.find("menu"); ++f) run.frames(1);
            firstVisit = false;
        } else {
            EXPECT_NE(run.find("menu"), nullptr) << "no intro on a later visit";
            EXPECT_TRUE(run.withBehaviour("menugravidade").empty());
        }
        ASSERT_NE(run.find("menu"), nullptr);
        run.frames(60);  // the windows pop in
        EXPECT_FALSE(run->banner().shown());
        run.tapObject(q.janela);
        EXPECT_EQ(run.scene(), "menu") << "the room waits for its transition";
        // The tap only starts the window's transition. The room has 120 frames to appear, and the
        // banner, hidden in the menu, must be back one frame later.
        ASSERT_TRUE(run.runUntilScene(q.cena, 120));
        run.frames(1);
        EXPECT_TRUE(run->banner().shown());

        run.tapObject(jogo.botao);
        ASSERT_EQ(run.scene(), jogo.cena);
        run.frames(1);
        EXPECT_TRUE(run->banner().shown());
        run.tapObject("voltar");
        ASSERT_EQ(run.scene(), q.cena);
        run.frames(1);
        run.tapObject("menu");
        ASSERT_EQ(run.scene(), "menu");
    }
    EXPECT_EQ(run->settings().getInt("animmenu"), 1);
    // After all these scene changes there is still one music object: the visits neither pile up
    // copies nor lose it.
    EXPECT_EQ(run.withBehaviour("musica").size(), 1u);
}

TEST(Tour, TheRoomArrowsWalkFromRoomToRoom) {
    const std::vector<std::string> rooms = catalogo::cenasDosQuartos();
    AppRun run;
    ASSERT_TRUE(run.load(rooms.front()));
    for (std::size_t i = 1; i < rooms.size(); ++i) {
        run.frames(1);
        run.tapObject("quarto_seguinte");
        ASSERT_EQ(run.scene(), rooms[i]);
    }
    // Walks back from the last room, where the loop above ended. The index is compared before it
    // is lowered, so with four rooms the body sees 2, 1 and 0, and the unsigned index is never
    // used after it wraps.
    for (std::size_t i = rooms.size() - 1; i-- > 0;) {
        run.frames(1);
        run.tapObject("quarto_anterior");
        ASSERT_EQ(run.scene(), rooms[i]);
    }
}

TEST(Tour, TheIntroPlaysOncePerRunAndAgainAfterARestart) {
    // Declared outside the inner block because both runs keep their settings in this folder. The
    // first run is destroyed at the end of the block, before the second opens the folder.
    TempDir dir;
    {
        AppRun first(dir.str());
        ASSERT_TRUE(first.load("splash"));
        ASSERT_TRUE(first.runUntilScene("menu"));
        for (int f = 0; f < 600 && !first.find("menu"); ++f) first.frames(1);
        ASSERT_EQ(first->settings().getInt("animmenu"), 1);
    }
    AppRun second(dir.str());
    EXPECT_EQ(second->settings().getInt("animmenu"), 1) << "stored from the first run";
    // The stored 1 does not skip the intro on this path, which goes through the splash, although
    // the same value set just before loading the menu directly does skip it. A test that wants the
    // windows at once should therefore load the menu itself.
    ASSERT_TRUE(second.load("splash"));
    ASSERT_TRUE(second.runUntilScene("menu"));
    second.frames(1);
    EXPECT_EQ(second.find("menu"), nullptr) << "a new run sees the intro again";
    EXPECT_NE(second.find("intro"), nullptr);
}

// The same walk as an input script, run by the game's own script runner.
TEST(Scripts, TheScriptedToursEndWhereTheySay) {
    struct Case {
        const char* script;
        const char* scene;    // where the run ends
        int mutar;
    };
    // The last column is the mute setting expected at the end: of the three scripts, mute.txt
    // alone must leave it at 1.
    const Case cases[] = {{"tour_quarto2.txt", "jogo2_1", 0}, {"mute.txt", "quarto3", 1}, {"fingers.txt", "jogo3_1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new settings folder for each script, so that the mute left on by one cannot reach the
        // next.
        TempDir dir;
        eng::AppOptions o;
        o.headless = true;
        o.script = scriptPath(c.script);
        o.assetDir = content();
        o.settingsDir = dir.str();
        o.dump = dir.str() + "/dump.json";
        o.frames = 0;
        // runApp returns when the whole script has been played, so nothing can be checked on the
        // way; what follows relies on the dump written to the folder.
        ASSERT_EQ(eng::runApp(o), 0);
        std::ifstream in(o.dump);
        ASSERT_TRUE(in);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json d = eng::parseJson(text.str());
        EXPECT_EQ(d["scene"], c.scene);
        // A setting that is absent from the dump counts as 0, so a script that never touches the
        // mute button passes with or without the key.
        EXPECT_EQ(d["settings"].value("mutar", 0), c.mutar);
        int music = 0;
        for (auto& obj : d["objects"])
            for (auto& b : obj["behaviours"])
                if (b == "musica") ++music;
        EXPECT_EQ(music, 1);
        // The script's name is a char pointer, so it is turned into a string to compare the text
        // rather than the addresses.
        if (std::string(c.script) == "fingers.txt") {
            int markers = 0;
            for (auto& obj : d["objects"])
                if (obj["name"].get<std::string>().rfind("Touch", 0) == 0) ++markers;
            EXPECT_EQ(markers, 2) << "two fingers still down at the end";
        }
    }
}
