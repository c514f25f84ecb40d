// The game: starts in the splash scene, or runs headless, checks content or benchmarks.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/app/app.h"
#include "platform/app/memory.h"

int main(int argc, char** argv) {
    eng::setUpAllocator();
    eng::AppOptions options;
    std::string error;
    if (!eng::parseCommandLine(argc, argv, options, error)) {
        bool help = error == eng::usage();
        std::fprintf(help ? stdout : stderr, "%s", error.c_str());
        return help ? 0 : 2;
    }
    if (options.version) {
        std::fputs(eng::versionLine().c_str(), stdout);
        return 0;
    }
    if (options.kiosk) {
        // A kiosk ignores SDL_QUIT, which is also how SDL reports SIGINT and SIGTERM: leave the
        // signals their own meaning, so that the system (a logout, a shutdown) can still end it.
        // Settings are written as they change, so nothing is lost that way.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    if (options.assetDir.empty()) options.assetDir = eng::defaultAssetDir(argv[0]);
    if (options.headless || options.check || options.bench) {
        // No display and no sound card are needed: the mixer runs in frame time.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    if (SDL_Init(options.headless || options.check || options.bench ? 0 : SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "error: SDL cannot start: %s\n", SDL_GetError());
        return 1;
    }
    int rc = eng::runApp(options);
    SDL_Quit();
    return rc;
}
