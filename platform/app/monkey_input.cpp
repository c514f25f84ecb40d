/*
 * Turns seeded random draws into touch and key commands, then records and runs each one.
 * RandomHand keeps the fingers in screen pixels and decides once a frame what each does; its
 * commands go through MonkeyScript::play(), which writes the line and then runs it. The script
 * must be opened before the first command is played, since writing needs the file. Adding,
 * removing or reordering a draw changes all the gestures a seed gives after it.
 */
#include "platform/app/monkey_input.h"

#include "platform/app/script_runner.h"
#include "platform/render/camera.h"

namespace eng {

// The options are copied so that the script name can be set without touching the caller's; seed 7
// gives monkey-7.txt.
MonkeyScript::MonkeyScript(Engine& e, const AppOptions& o) : e_(e), o_(o) {
    o_.script = "monkey-" + std::to_string(o.seed) + ".txt";
}

MonkeyScript::~MonkeyScript() { close(); }

bool MonkeyScript::open(const std::string& firstScene) {
    file_ = std::fopen(path().c_str(), "w");
    if (!file_) {
        std::fprintf(stderr, "error: monkey: cannot write %s\n", path().c_str());
        return false;
    }
    // Seventeen significant digits bring a double back exactly, so a replay steps by the same dt.
    std::fprintf(file_, "# game --headless --seed %llu --dt %.17g --size %dx%d --scene %s --script %s\n",
                 static_cast<unsigned long long>(o_.seed), o_.dt, o_.width, o_.height, firstScene.c_str(),
                 path().c_str());
    return true;
}

void MonkeyScript::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void MonkeyScript::play(const ScriptCommand& c) {
    write(c);
    // The call stands before ok_ so that a command still runs after an earlier one failed; once
    // false, ok_ stays false.
    ok_ = runScript(e_, {c}, o_) && ok_;
}

void MonkeyScript::write(const ScriptCommand& c) {
    switch (c.op) {
        case ScriptCommand::Op::Scene: std::fprintf(file_, "scene %s\n", c.text.c_str()); break;
        case ScriptCommand::Op::Frames: std::fprintf(file_, "frames %ld\n", static_cast<long>(c.number)); break;
        case ScriptCommand::Op::TouchDown:
        case ScriptCommand::Op::TouchMove:
            // Nine significant digits are enough to restore a float exactly.
            std::fprintf(file_, "touch %d %s %.9g %.9g\n", c.id, c.op == ScriptCommand::Op::TouchDown ? "down" : "move",
                         c.x, c.y);
            break;
        case ScriptCommand::Op::TouchUp: std::fprintf(file_, "touch %d up\n", c.id); break;
        case ScriptCommand::Op::TouchCancel: std::fprintf(file_, "touch %d cancel\n", c.id); break;
        case ScriptCommand::Op::Cancel: std::fprintf(file_, "cancel\n"); break;
        case ScriptCommand::Op::Back: std::fprintf(file_, "back\n"); break;
        // Other commands leave no line although play() still runs them; one the monkey starts to
        // use needs a case here to be replayed.
        default: break;
    }
}

RandomHand::RandomHand(MonkeyScript& script, const AppOptions& o)
    : script_(script), width_(o.width), height_(o.height), count_(static_cast<std::size_t>(o.fingers)) {
    rng_.seed(o.seed ^ 0x6d6f6e6b6579ull);
}

// Forgets the fingers without writing any lift, so those still down must go through liftAll()
// first.
void RandomHand::start() { fingers_.assign(count_, MonkeyFinger{}); }

void RandomHand::frameTurn() {
    if (rest_ > 0) {
        // Resting frames return before any draw, so the random sequence resumes where it stopped.
        --rest_;
        return;
    }
    for (std::size_t id = 0; id < fingers_.size(); ++id) fingerTurn(id);
    screenTurn();
}

void RandomHand::liftAll() {
    for (std::size_t id = 0; id < fingers_.size(); ++id)
        if (fingers_[id].down) {
            ScriptCommand c = command(ScriptCommand::Op::TouchUp);
            // Fingers count from 0 here and from 1 in the script.
            c.id = static_cast<int>(id) + 1;
            script_.play(c);
        }
}

void RandomHand::at(ScriptCommand::Op op, const MonkeyFinger& fg, int key) {
    Camera* cam = Camera::main();
    // Without a main camera the pixels are passed on as they are.
    Vec3 w = cam ? cam->screenToWorld({fg.x, fg.y, 0}) : Vec3{fg.x, fg.y, 0};
    ScriptCommand c = command(op);
    c.id = key;
    c.x = w.x;
    c.y = w.y;
    script_.play(c);
}

// A finger up may land (the first finger most often); one down may lift, or move on.
void RandomHand::fingerTurn(std::size_t id) {
    MonkeyFinger& fg = fingers_[id];
    // This one draw picks the finger's action: the first finger lands in 8% of its frames up, the
    // others in 1%.
    double r = rng_.range(0.f, 1.f);
    int key = static_cast<int>(id) + 1;
    if (!fg.down && r < (id == 0 ? 0.08 : 0.01)) {
        // Mostly on the screen, sometimes just past its edge.
        fg = {true, rng_.range(-40.f, width_ + 40.f), rng_.range(-40.f, height_ + 40.f), 0, 0};
        double kind = rng_.range(0.f, 1.f);  // a tap or hold stays, a drag wanders, a swipe flies
        // Half the fingers stay still, 35% move up to 6 pixels a frame along each axis, and 15% up
        // to 60.
        float speed = kind < 0.5 ? 0.f : kind < 0.85 ? 6.f : 60.f;
        fg.vx = rng_.range(-speed, speed);
        fg.vy = rng_.range(-speed, speed);
        if (aim_ && rng_.range(0.f, 1.f) < 0.5f) aim_(rng_, fg.x, fg.y);
        // The first place and up to eight redrawn ones are tested. Giving up needs no lift
        // command, because the landing has not been played yet.
        for (int tries = 0; leadsAway_ && leadsAway_(fg.x, fg.y); ++tries) {
            if (tries == 8) {
                fg.down = false;
                return;
            }
            fg.x = rng_.range(-40.f, width_ + 40.f);
            fg.y = rng_.range(-40.f, height_ + 40.f);
        }
        ++landings_;
        at(ScriptCommand::Op::TouchDown, fg, key);
    } else if (fg.down && r < 0.06) {
        // Mostly a lift; now and then the system takes the finger back instead.
        fg.down = false;
        // Of the 6% of draws that end a touch, those below 0.5% cancel it, about one in twelve.
        ScriptCommand c = command(r < 0.005 ? ScriptCommand::Op::TouchCancel : ScriptCommand::Op::TouchUp);
        c.id = key;
        script_.play(c);
    } else if (fg.down && (fg.vx != 0 || fg.vy != 0)) {
        fg.x += fg.vx;
        fg.y += fg.vy;
        at(ScriptCommand::Op::TouchMove, fg, key);
    }
}

// Now and then the back key (not for a hand that stays); more rarely the app loses the screen (a
// call, the home button): every finger is canceled.
void RandomHand::screenTurn() {
    double r = rng_.range(0.f, 1.f);
    if (r < 0.002) {
        // A hand that stays still uses up the draw but presses nothing.
        if (!leadsAway_) script_.play(command(ScriptCommand::Op::Back));
    } else if (r < 0.0025) {
        script_.play(command(ScriptCommand::Op::Cancel));
        // The single cancel ends all touches, so the fingers are cleared without lifts of their
        // own.
        for (MonkeyFinger& fg : fingers_) fg.down = false;
    }
}

}  // namespace eng
