// The folders the game reads and writes: its content (assetDirFor, defaultAssetDir in app.h) and
// its settings.
#include "platform/app/folders.h"

#include <SDL.h>

#include <filesystem>

#include "platform/app/app.h"

namespace eng {

namespace fs = std::filesystem;

std::string assetDirFor(const std::string& exeDir) {
    fs::path dir(exeDir);
    fs::path beside = dir / "assets";
    fs::path installed = (dir / ".." / "share" / "toybox").lexically_normal();
    std::error_code ec;
    if (!fs::is_directory(beside, ec) && fs::is_directory(installed, ec)) return installed.string();
    return beside.string();
}

std::string defaultAssetDir(const char* argv0) {
    std::string dir;
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    } else {
        std::error_code ec;
        dir = fs::absolute(argv0 ? argv0 : "game", ec).parent_path().string();
    }
    return assetDirFor(dir);
}

std::string settingsFolder(const AppOptions& o) {
    if (!o.settingsDir.empty()) return o.settingsDir;
    char* p = SDL_GetPrefPath("toybox", "toybox");
    std::string s = p ? p : "";
    SDL_free(p);
    if (s.empty()) s = (fs::temp_directory_path() / "toybox-settings").string();
    return s;
}

}  // namespace eng
