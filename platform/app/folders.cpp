// The folders the game reads and writes: its content (assetDirFor, defaultAssetDir in app.h) and
// its settings.
#include "platform/app/folders.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/app.h"
#include "platform/settings/settings_move.h"

namespace eng {

namespace fs = std::filesystem;

std::string assetDirFor(const std::string& exeDir) {
    fs::path dir(exeDir);
    fs::path beside = dir / "assets";
    // Normalising removes the `..`: /usr/bin gives /usr/share/toybox.
    fs::path installed = (dir / ".." / "share" / "toybox").lexically_normal();
    // The error_code overloads turn a folder that cannot be examined into a plain no instead of an
    // exception.
    std::error_code ec;
    if (!fs::is_directory(beside, ec) && fs::is_directory(installed, ec)) return installed.string();
    return beside.string();
}

std::string defaultAssetDir(const char* argv0) {
    std::string dir;
    // SDL allocates this string, so it is copied and then freed here.
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    } else {
        std::error_code ec;
        // A relative argv[0] is resolved against the current directory, so this has to run before
        // anything changes it.
        dir = fs::absolute(argv0 ? argv0 : "game", ec).parent_path().string();
    }
    return assetDirFor(dir);
}

SettingsPlaces desktopSettingsPlaces(const std::function<const char*(const char*)>& env,
                                     const std::string& tempFolder) {
    const std::string fallback = (fs::path(tempFolder) / "toybox-settings").string();
    const char* config = env("XDG_CONFIG_HOME");
    const char* data = env("XDG_DATA_HOME");
    const char* homeVar = env("HOME");
    // An empty HOME counts as none for the new folder, while the old folder below still uses it,
    // as /.local/share/toybox/toybox.
    const std::string home = homeVar ? homeVar : "";
    SettingsPlaces p;
    // The base directory rules: a relative XDG_CONFIG_HOME is to be ignored.
    if (config && fs::path(config).is_absolute()) p.folder = (fs::path(config) / "toybox-game").string();
    else if (!home.empty()) p.folder = (fs::path(home) / ".config" / "toybox-game").string();
    else p.folder = fallback;
    // As SDL worked it out: any XDG_DATA_HOME given, else the home's, else none at all.
    if (data) p.oldFolder = std::string(data) + "/toybox/toybox";
    else if (homeVar) p.oldFolder = home + "/.local/share/toybox/toybox";
    else p.oldFolder = fallback;
    // With none of the variables set, both places are toybox-settings in tempFolder; clearing the
    // old one tells settingsFolder that there is nothing to move. Normalising first lets two
    // spellings of one path match.
    if (fs::path(p.oldFolder).lexically_normal() == fs::path(p.folder).lexically_normal()) p.oldFolder.clear();
    return p;
}

// Asking can change the disk: on a desktop without --settings, a differing old place goes through
// moveSettingsFile, whose answer is the folder used.
std::string settingsFolder(const AppOptions& o) {
    if (!o.settingsDir.empty()) return o.settingsDir;
#ifdef __EMSCRIPTEN__
    char* p = SDL_GetPrefPath("toybox", "toybox");
    std::string s = p ? p : "";
    SDL_free(p);
    if (s.empty()) s = (fs::temp_directory_path() / "toybox-settings").string();
    return s;
#else
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    SettingsPlaces p = desktopSettingsPlaces([](const char* name) { return std::getenv(name); },
                                             ec ? "/tmp" : temp.string());
    return p.oldFolder.empty() ? p.folder : moveSettingsFile(p.oldFolder, p.folder);
#endif
}

}  // namespace eng
