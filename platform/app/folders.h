// Where the game keeps its settings: the folder given, else the system's place for this user.
#pragma once

#include <functional>
#include <string>

namespace eng {

struct AppOptions;

// --settings DIR as it is. Else, in a browser, SDL's preference folder (its stored files are
// there). Else the desktop folder of desktopSettingsPlaces, after settings that an earlier
// version kept at the old place are moved there (settings_move.h).
std::string settingsFolder(const AppOptions& options);

struct SettingsPlaces {
    std::string folder;     // where the settings are kept
    std::string oldFolder;  // where earlier versions kept them ("" when that is `folder` too)
};

// From the environment (`env` answers like getenv): $XDG_CONFIG_HOME/toybox-game, or
// ~/.config/toybox-game when it is unset or not absolute; the old folder is where
// SDL_GetPrefPath("toybox", "toybox") put it: $XDG_DATA_HOME/toybox/toybox, or
// ~/.local/share/toybox/toybox. With no home either, toybox-settings in `tempFolder`, as before.
SettingsPlaces desktopSettingsPlaces(const std::function<const char*(const char*)>& env,
                                     const std::string& tempFolder);

}  // namespace eng
