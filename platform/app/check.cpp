/*
 * Builds an engine on the content folder, has its assets check themselves, and prints the errors
 * and warnings on stderr before a summary. It asks for no scene load and no frame itself.
 */
#include "platform/app/check.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/assets/assets.h"
#include "platform/scene/engine.h"

namespace eng {

int runCheck(const AppOptions& o) {
    EngineOptions eo;
    eo.assetDir = o.assetDir;
    Engine e(eo);
    std::vector<std::string> errors = e.assets().checkAll();
    for (auto& err : errors) std::fprintf(stderr, "error: %s\n", err.c_str());
    auto scenes = e.assets().sceneNames();
    for (auto& w : e.assets().checkWarnings()) std::fprintf(stderr, "warning: %s\n", w.c_str());
    // Only errors decide the exit code; a run with nothing but warnings still returns 0.
    if (errors.empty()) {
        std::printf("check: %zu scenes, all templates and state machines in %s are fine\n", scenes.size(),
                    o.assetDir.c_str());
        return 0;
    }
    std::fprintf(stderr, "check: %zu error%s\n", errors.size(), errors.size() == 1 ? "" : "s");
    return 1;
}

}  // namespace eng
