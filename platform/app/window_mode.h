// How the desktop window starts: fullscreen, as a family's launcher wants it, unless they chose a
// window with F11 (remembered in the settings store) or a tool's run asks for a window of its own.
#pragma once

namespace eng {

struct AppOptions;
class Settings;

// The settings key of the family's choice: 1 = in a window; 0 or never written = fullscreen.
inline constexpr const char* kWindowedKey = "janela";

// --kiosk and --fullscreen always start fullscreen. An explicit --size, or a run that writes a
// screenshot or dump or stops after set frames, keeps a window of its size for this run without
// touching the stored choice. Anything else follows the stored choice.
bool startsFullscreen(const AppOptions& options, const Settings& settings);

}  // namespace eng
