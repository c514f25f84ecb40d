// The game binary, as main() sees it: its options, read from the command line (command_line.cpp),
// its content folder (folders.cpp), and runApp, which runs the mode they ask for (app.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct AppOptions {
    std::string scene;  // empty: the splash scene
    bool headless = false;
    long frames = -1;   // -1: until the window closes (or 1 frame headless without a script)
    double dt = 1.0 / 60.0;
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string script;
    std::string screenshot;
    std::string dump;
    std::string settingsDir;
    std::string assetDir;
    bool check = false;
    bool bench = false;
    bool fullscreen = false;
    bool kiosk = false;      // fullscreen, deaf to closes and F11; the parent's chord leaves
    bool version = false;    // --version: print it and stop
    int width = 1280, height = 720;
    bool sizeGiven = false;  // --size: a window of that size for this run
    bool verbose = false;
    double monkey = 0;  // seconds of random play per scene; 0: none
    int fingers = 5;
};

inline constexpr const char* kSplashScene = "splash";
// The smallest headless frame time taken.
inline constexpr double kMinDt = 1e-4;

// Parses argv; on a fault returns false with a message (and the usage) in `error`.
bool parseCommandLine(int argc, char** argv, AppOptions& out, std::string& error);
std::string usage();
// "toybox-game VERSION", the version being the package's.
std::string versionLine();
// The content folder of a binary in `exeDir`: assets/ beside it (a build tree), else
// ../share/toybox (an install, under whatever prefix); assets/ when neither is there, so that the
// error names the build tree's folder.
std::string assetDirFor(const std::string& exeDir);
// assetDirFor the folder of the running binary (argv[0]'s when the system cannot tell).
std::string defaultAssetDir(const char* argv0);

int runApp(const AppOptions& options);

}  // namespace eng
