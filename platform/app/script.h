// Input scripts: one command a line, '#' starts a comment, coordinates in world units
// through the main camera.
//
//   scene NAME | frames N | seconds S | press X Y | move X Y | release
//   touch ID down X Y | touch ID move X Y | touch ID up | touch ID cancel | cancel | back
//   screenshot FILE | dump FILE ("-": stdout)
//
// "back" is the Android back key (Escape on a desktop). "touch ID cancel" is one finger taken
// back by the system; "cancel" is the app losing the screen: every finger canceled, the mouse let go.
#pragma once

#include <string>
#include <vector>

namespace eng {

struct ScriptCommand {
    enum class Op { Scene, Frames, Seconds, Press, Move, Release, TouchDown, TouchMove, TouchUp, TouchCancel, Cancel, Back, Screenshot, Dump };
    Op op;
    int line = 0;
    std::string text;  // scene name, file
    double number = 0; // frames, seconds
    int id = 0;        // finger
    float x = 0, y = 0;
};

// A command of this kind with every other field at its default.
inline ScriptCommand command(ScriptCommand::Op op) {
    ScriptCommand c{};
    c.op = op;
    return c;
}

// Reads the whole script first, so a fault is reported before anything runs.
bool parseScript(const std::string& text, const std::string& file, std::vector<ScriptCommand>& out,
                 std::vector<std::string>& errors);

}  // namespace eng
