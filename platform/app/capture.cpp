/*
 * Both writers take the engine as it stands and run no logic frame, so they belong after the last
 * one. The dump goes through a small text writer, while the picture is drawn anew on a render
 * target that saves itself.
 */
#include "platform/app/capture.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/app/dump.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/target.h"
#include "platform/scene/engine.h"

namespace eng {

namespace {

bool writeFile(const std::string& file, const std::string& text) {
    if (file == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

bool writeDump(Engine& e, const std::string& file) {
    // Indented by one space a level, with a newline to end the last line.
    if (!writeFile(file, dumpState(e).dump(1) + "\n")) {
        std::fprintf(stderr, "error: cannot write the dump to %s\n", file.c_str());
        return false;
    }
    return true;
}

bool writeScreenshot(Engine& e, RenderTarget* target, int w, int h, const std::string& file) {
    // Holds a target made here until the function returns; a target passed in stays the caller's.
    std::unique_ptr<RenderTarget> own;
    if (!target) {
        own = RenderTarget::offscreen(w, h);
        target = own.get();
    }
    if (!target) {
        std::fprintf(stderr, "error: %s: no render target for the screenshot\n", file.c_str());
        return false;
    }
    renderScene(e, *target);
    std::string err;
    if (!target->savePng(file, err)) {
        std::fprintf(stderr, "error: %s\n", err.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
