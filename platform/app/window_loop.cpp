#include "platform/app/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/app/web_screen.h"
#endif

#include "platform/app/app.h"
#include "platform/app/capture.h"
#include "platform/app/folders.h"
#include "platform/app/frame_pacer.h"
#include "platform/app/script_runner.h"
#include "platform/app/window_mode.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_source.h"
#include "platform/input/exit_chord.h"
#include "platform/input/input.h"
#include "platform/render/screen_update.h"
#include "platform/render/target.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"
#include "platform/settings/settings.h"

namespace eng {

namespace {

// The window, the engine and the loop's state: on the heap, since in a browser the loop outlives
// the call that starts it.
struct WindowedRun {
    AppOptions o;
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    FramePacer pacer;
    FrameLoopIO io;
    ScreenUpdate screen;  // frames drawn only when they change the picture
    ExitChord exitChord;  // a kiosk's only way out
    long frame = 0;
    bool running = true;

    void updateScreenSize() {
        Vec2 size = window->drawableSize();
        engine->setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    }

    // One pass of the loop: events, then a logic frame if one is due. False once the window is closed.
    bool step() {
        Engine& e = *engine;
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            // The window manager's close and Alt+F4 come as SDL_QUIT; a kiosk stays.
            if (ev.type == SDL_QUIT) {
                if (!o.kiosk) running = false;
            } else if (ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP) {
                key(ev.key);
            } else {
                if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) exitChord.releaseAll();
#ifdef __EMSCRIPTEN__
                mapThroughTurn(window->sdl(), ev);
#endif
                // Positions after a resize are scaled and clamped to the new size.
                if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreenSize();
                noticeLostPicture(ev);
                if (o.verbose && (ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_FINGERDOWN)) tellPress();
                e.input().handleSdlEvent(ev);
            }
        }
        if (!running) return false;
#ifdef __EMSCRIPTEN__
        followPageScreen(window->sdl());
#endif
        updateScreenSize();
        if (frameLoopStep(e, pacer, io) && ++frame == 1) afterFirstFrame();
        if (o.kiosk && exitChord.held(e.time())) running = false;
        return running;
    }

    // Keys: F11 for fullscreen, Escape (and Android's back) to go back; in a kiosk F11 does
    // nothing and the keys held feed the exit chord, on the engine's clock.
    void key(const SDL_KeyboardEvent& k) {
        const SDL_Keycode sym = k.keysym.sym;
        if (o.kiosk) {
            if (k.type == SDL_KEYDOWN) exitChord.keyDown(sym, engine->time());
            else exitChord.keyUp(sym, engine->time());
        }
        if (k.type != SDL_KEYDOWN || k.repeat) return;
        if (sym == SDLK_F11 && !o.kiosk) toggleFullscreen();
        else if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) pressBack(*engine);
    }

    // On a desktop the family's last choice is the next start's; a page has its own fullscreen.
    void toggleFullscreen() {
        window->toggleFullscreen();
#ifndef __EMSCRIPTEN__
        engine->settings().setInt(kWindowedKey, window->fullscreen() ? 0 : 1);
#endif
    }

    // The window keeps its picture while nothing changes, except when the system takes it: then
    // the next frame is drawn whatever it holds. A renderer reset loses the textures as well.
    void noticeLostPicture(const SDL_Event& ev) {
        if (ev.type == SDL_RENDER_DEVICE_RESET) window->target().dropTextures();
        if (ev.type == SDL_RENDER_DEVICE_RESET || ev.type == SDL_RENDER_TARGETS_RESET) screen.invalidate();
        if (ev.type != SDL_WINDOWEVENT) return;
        switch (ev.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                screen.invalidate();
                break;
            default:
                break;
        }
    }

    // Where the sound stood when a finger came, so that a listener can tell how soon it was
    // heard from the moment the game had it.
    void tellPress() {
        std::printf("press at sound buffer %llu\n", static_cast<unsigned long long>(engine->audio().buffersHeard()));
        std::fflush(stdout);
    }

    // The first frame is shown: what start-up put off comes now. The sound device opens (on
    // some systems that takes a while; the mixer's voices carry over into it), and pictures
    // decoded ahead that the first frame did not draw are let go.
    void afterFirstFrame() {
        std::string err;
        engine->assets().setDecodeAhead(false);
        if (!engine->audio().openDevice(err)) std::fprintf(stderr, "note: no sound (%s)\n", err.c_str());
    }
};

#ifndef __EMSCRIPTEN__
// A kiosk keeps the keyboard while fullscreen: SDL would otherwise let Alt+Tab minimise the
// window despite the grab, and minimise it whenever something else takes the focus.
void keepKioskKeys() {
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}
#endif

std::unique_ptr<WindowedRun> startWindowed(const AppOptions& o) {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    auto run = std::make_unique<WindowedRun>();
    run->o = o;
    // The engine comes first: its settings say how the window opens.
    EngineOptions eo;
    eo.assetDir = o.assetDir;
    eo.settingsDir = settingsFolder(o);
    eo.seed = o.seedGiven ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    eo.virtualAudio = false;
    run->engine = std::make_unique<Engine>(eo);
    Engine& e = *run->engine;
    std::string err;
#ifdef __EMSCRIPTEN__
    const bool fullscreen = false;  // the page asks for it (a click on its button)
#else
    const bool fullscreen = startsFullscreen(o, e.settings());
    if (o.kiosk) keepKioskKeys();
#endif
    run->window = Window::open("Toy Box", o.width, o.height, err, fullscreen);
    if (!run->window) {
        std::fprintf(stderr, "error: no window (%s); try --headless\n", err.c_str());
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    if (o.fullscreen) run->window->toggleFullscreen();
    followPageScreen(run->window->sdl());  // the first scene starts at the page's size
#else
    // The window manager's own keys (Alt+Tab, Super, its menus) reach the game instead: under
    // X11 a keyboard grab, under Wayland the compositor's shortcuts inhibited while focused.
    if (o.kiosk) SDL_SetWindowKeyboardGrab(run->window->sdl(), SDL_TRUE);
#endif
    e.log().setEcho(o.verbose);
    run->updateScreenSize();
    std::string start = o.scene.empty() ? kSplashScene : o.scene;
    // The first scene's pictures decode on worker threads while the rest of it is read; every
    // scene's sounds are read on them as it is entered.
    e.assets().setDecodeAhead(true);
    e.assets().setSoundsReadOnEntry(true);
    if (!e.loadSceneNow(start)) {
        std::fprintf(stderr, "error: cannot start: scene \"%s\" does not load (see above)\n", start.c_str());
        return nullptr;
    }
    // Logic runs at most 60 frames a second whatever the display's refresh; the target frame
    // rate only caps it lower. Presents block on vsync; between logic frames the loop sleeps.
    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    WindowedRun* r = run.get();
    r->io.now = [t0] { return std::chrono::duration<double>(clock::now() - t0).count(); };
    r->io.sleep = [](double s) {
        // Whole milliseconds, rounded up, so that the frame is due on waking: no spinning.
        SDL_Delay(static_cast<Uint32>(std::clamp(std::ceil(s * 1000.0), 1.0, 1000.0)));
    };
    r->io.render = [r] { return r->screen.draw(*r->engine, r->window->target()); };
    r->io.present = [r] { r->window->target().present(); };
    // At rest, the scenes its buttons lead to are read, one a frame, so that a tap does not wait.
    r->io.idle = [r] { r->engine->assets().readAheadStep(); };
    return run;
}

}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
WindowedRun* webRun = nullptr;
}  // namespace

Engine* webEngine() { return webRun ? webRun->engine.get() : nullptr; }

// The browser calls the loop once per display frame (requestAnimationFrame): it must return,
// never sleep. The page hears of the first frame shown, to measure start-up.
int runWindowed(const AppOptions& o) {
    auto run = startWindowed(o);
    if (!run) return 1;
    run->io.sleep = [](double) {};
    WindowedRun* r = run.get();
    r->io.present = [r] {
        r->window->target().present();
        if (r->frame == 0) EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    };
    webRun = run.release();
    emscripten_set_main_loop_arg([](void* p) { static_cast<WindowedRun*>(p)->step(); }, webRun, 0, 1);
    return 0;
}
#else
int runWindowed(const AppOptions& o) {
    auto run = startWindowed(o);
    if (!run) return 1;
    // Started by the side-by-side benchmark (tools/bench), which put its steady clock here: say
    // when the first frame was shown.
    const char* launched = std::getenv("TOYBOX_LAUNCH_NS");
    while ((o.frames < 0 || run->frame < o.frames) && run->step()) {
        if (launched && run->frame == 1) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("first frame %.3f\n",
                        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() -
                                            std::strtoll(launched, nullptr, 10)) / 1e6);
            std::fflush(stdout);
            launched = nullptr;
        }
    }
    if (!o.screenshot.empty()) writeScreenshot(*run->engine, &run->window->target(), 0, 0, o.screenshot);
    if (!o.dump.empty()) writeDump(*run->engine, o.dump);
    return 0;
}
#endif

}  // namespace eng
