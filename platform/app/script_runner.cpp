/*
 * Carries out parsed script commands on an engine, strictly in order. World points become screen
 * pixels when their command runs, so they follow the camera as it is then. A failed command is
 * remembered in the result but does not stop the ones after it. The back command skips the pointer
 * path and calls the button's hooks directly.
 */
#include "platform/app/script_runner.h"

#include <cstdio>

#include "platform/app/app.h"
#include "platform/app/capture.h"
#include "platform/app/script.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"

namespace eng {

Vec2 worldToScreen(Vec2 w) {
    Camera* cam = Camera::main();
    if (!cam) return w;
    // The point is taken on the z = 0 plane.
    Vec3 s = cam->worldToScreen({w.x, w.y, 0});
    return {s.x, s.y};
}

// Escape and the Android back key press the scene's back button, if it has one (an active
// object tagged "Back"); in the menu there is none, so a toddler cannot quit by accident.
void pressBack(Engine& e) {
    for (auto& o : e.objects()) {
        if (!o->inScene() || !o->activeInHierarchy() || o->tag() != "Back") continue;
        GameObject* go = o.get();
        // Press runs on all the button's behaviours before release does, with no frame between
        // them.
        e.forEachBehaviour(*go, "on press", [](Behaviour& b) { b.onPress(); });
        e.forEachBehaviour(*go, "on release", [](Behaviour& b) { b.onRelease(); });
        // Only the first match is pressed, and the walk over the objects is not resumed after
        // hooks that may have changed the scene.
        return;
    }
}

bool runScript(Engine& e, const std::vector<ScriptCommand>& cmds, const AppOptions& o) {
    bool ok = true;
    for (const ScriptCommand& c : cmds) {
        switch (c.op) {
            case ScriptCommand::Op::Scene:
                if (!e.loadSceneNow(c.text)) {
                    std::fprintf(stderr, "error: %s:%d: scene \"%s\" does not load\n", o.script.c_str(), c.line,
                                 c.text.c_str());
                    ok = false;
                }
                break;
            case ScriptCommand::Op::Frames:
                // The count is cut to a whole number: 2.9 runs two frames, and zero or less runs
                // none.
                for (long i = 0; i < static_cast<long>(c.number); ++i) e.frame(o.dt);
                break;
            case ScriptCommand::Op::Seconds: {
                // Runs whole frames until the time is reached, so 0.05 s at 0.02 s a frame takes
                // three. The slack keeps rounding from adding one more.
                double until = e.time() + c.number - 1e-9;
                while (e.time() < until) e.frame(o.dt);
                break;
            }
            case ScriptCommand::Op::Press: e.input().pointerDown(worldToScreen({c.x, c.y})); break;
            case ScriptCommand::Op::Move: e.input().pointerMove(worldToScreen({c.x, c.y})); break;
            case ScriptCommand::Op::Release: e.input().pointerUp(); break;
            case ScriptCommand::Op::TouchDown: e.input().touchDown(c.id, worldToScreen({c.x, c.y})); break;
            case ScriptCommand::Op::TouchMove: e.input().touchMove(c.id, worldToScreen({c.x, c.y})); break;
            case ScriptCommand::Op::TouchUp: e.input().touchUp(c.id); break;
            case ScriptCommand::Op::TouchCancel: e.input().touchCancel(c.id); break;
            case ScriptCommand::Op::Cancel: e.input().cancelAll(); break;
            case ScriptCommand::Op::Back: pressBack(e); break;
            // The write stands left of && so that it still happens after an earlier failure; the
            // same holds for the dump.
            case ScriptCommand::Op::Screenshot: ok = writeScreenshot(e, nullptr, o.width, o.height, c.text) && ok; break;
            case ScriptCommand::Op::Dump: ok = writeDump(e, c.text) && ok; break;
        }
    }
    return ok;
}

}  // namespace eng
