// The monkey's input: the script every command goes through, written out before it is played so
// that a failure replays exactly with --script, and the random hand that makes the commands.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/script.h"
#include "platform/core/random.h"

namespace eng {

class Engine;

// The script of a run, monkey-SEED.txt in the current folder.
class MonkeyScript {
public:
    MonkeyScript(Engine& engine, const AppOptions& options);
    ~MonkeyScript();
    MonkeyScript(const MonkeyScript&) = delete;
    MonkeyScript& operator=(const MonkeyScript&) = delete;

    const std::string& path() const { return o_.script; }
    // Opens the file, headed by the command line that replays it from `firstScene`; false:
    // reported.
    bool open(const std::string& firstScene);
    void close();
    // Writes the command's line, then runs it.
    void play(const ScriptCommand& c);
    // False once a command failed.
    bool ok() const { return ok_; }

private:
    void write(const ScriptCommand& c);

    Engine& e_;
    AppOptions o_;  // the run's, naming the script for the errors of its lines
    std::FILE* file_ = nullptr;
    bool ok_ = true;
};

// A finger of the random hand, in screen pixels; a moving one goes (vx, vy) a frame.
struct MonkeyFinger {
    bool down = false;
    float x = 0, y = 0, vx = 0, vy = 0;
};

// Taps, holds, drags, swipes past the screen's edge, several fingers at once, canceled touches,
// the back key and the screen lost. Its draws come in a fixed order from the seed, so a seed
// plays the same gestures every time.
//
// A hand that stays (stay()) never presses the back key; half its fingers land where `aim`
// points, as a child goes for the toys; and a finger that would land where `leadsAway` says
// moves elsewhere (a few draws more; if every one leads away, it does not land).
class RandomHand {
public:
    // Screen pixels from the bottom-left, before input clamps them to the screen.
    using LeadsAway = std::function<bool(float x, float y)>;
    // Sets (x, y) to a point worth a touch, drawing from `rng`; false: none now.
    using Aim = std::function<bool(Random& rng, float& x, float& y)>;

    RandomHand(MonkeyScript& script, const AppOptions& options);

    void stay(LeadsAway leadsAway, Aim aim) {
        leadsAway_ = std::move(leadsAway);
        aim_ = std::move(aim);
    }
    // Hands off for the next `frames` frames: no draws, no input.
    void rest(long frames) { rest_ = frames; }
    // Fingers landed so far.
    long landings() const { return landings_; }

    // A new scene: every finger up.
    void start();
    // The input of one frame: each finger's turn, then the screen's.
    void frameTurn();
    // The end of a scene: the fingers still down lift.
    void liftAll();

private:
    void fingerTurn(std::size_t id);
    void screenTurn();
    // The finger `key` at its place, in world units.
    void at(ScriptCommand::Op op, const MonkeyFinger& finger, int key);

    MonkeyScript& script_;
    Random rng_;
    int width_, height_;
    std::size_t count_;
    std::vector<MonkeyFinger> fingers_;
    LeadsAway leadsAway_;
    Aim aim_;
    long rest_ = 0;
    long landings_ = 0;
};

}  // namespace eng
