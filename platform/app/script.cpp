/*
 * Turns script text into a list of commands, one line at a time, without running anything. Each
 * line loses its comment, is split into words at white space, and is matched by its first word
 * together with its word count and arguments. A line that does not fit adds an error with file and
 * line number, and parsing goes on, so one pass reports the faults of the whole script.
 * Well-formed commands are appended to the list even when other lines fail, so the caller must
 * heed the result.
 */
#include "platform/app/script.h"

#include "platform/core/parse.h"

#include <cmath>
#include <sstream>

namespace eng {

namespace {

bool number(const std::string& s, double& out) { return parseNumber(s, out); }

// Counts and finger numbers: whole, not negative, and small enough to mean something.
constexpr long long kMaxFrames = 100'000'000;
constexpr long long kMaxFinger = 1'000'000;

}  // namespace

bool parseScript(const std::string& text, const std::string& file, std::vector<ScriptCommand>& out,
                 std::vector<std::string>& errors) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // The list may already hold errors from elsewhere; success means that this call added none.
    std::size_t before = errors.size();
    while (std::getline(in, raw)) {
        ++lineNo;
        // The comment is cut from the line itself, so error messages quote it without the comment.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream ls(raw);
        std::vector<std::string> w;
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            errors.push_back(file + ":" + std::to_string(lineNo) + ": " + why + ": \"" + raw + "\"");
        };
        ScriptCommand c{};
        c.line = lineNo;
        const std::string& cmd = w[0];
        double a = 0, b = 0;
        long long whole = 0;
        // Each branch tests the arguments as well as the word, so a known command with bad ones,
        // such as "frames -3" or "press 1", falls through to the last branch and its list of
        // commands.
        if (cmd == "scene" && w.size() == 2) {
            c.op = ScriptCommand::Op::Scene;
            c.text = w[1];
        } else if (cmd == "frames" && w.size() == 2 && parseWhole(w[1], 0, kMaxFrames, whole)) {
            c.op = ScriptCommand::Op::Frames;
            c.number = static_cast<double>(whole);
        } else if (cmd == "seconds" && w.size() == 2 && number(w[1], a) && a >= 0 && a <= 1e6) {
            // The upper bound also turns away infinity, and a NaN fails both comparisons.
            c.op = ScriptCommand::Op::Seconds;
            c.number = a;
        } else if ((cmd == "press" || cmd == "move") && w.size() == 3 && number(w[1], a) && number(w[2], b)) {
            c.op = cmd == "press" ? ScriptCommand::Op::Press : ScriptCommand::Op::Move;
            c.x = static_cast<float>(a);
            c.y = static_cast<float>(b);
        } else if (cmd == "back" && w.size() == 1) {
            c.op = ScriptCommand::Op::Back;
        } else if (cmd == "release" && w.size() == 1) {
            c.op = ScriptCommand::Op::Release;
        } else if (cmd == "cancel" && w.size() == 1) {
            c.op = ScriptCommand::Op::Cancel;
        } else if (cmd == "touch" && w.size() >= 3 && parseWhole(w[1], 0, kMaxFinger, whole)) {
            c.id = static_cast<int>(whole);
            double x = 0, y = 0;
            if ((w[2] == "down" || w[2] == "move") && w.size() == 5 && number(w[3], x) && number(w[4], y)) {
                c.op = w[2] == "down" ? ScriptCommand::Op::TouchDown : ScriptCommand::Op::TouchMove;
                c.x = static_cast<float>(x);
                c.y = static_cast<float>(y);
            } else if ((w[2] == "up" || w[2] == "cancel") && w.size() == 3) {
                c.op = w[2] == "up" ? ScriptCommand::Op::TouchUp : ScriptCommand::Op::TouchCancel;
            } else {
                fail("expected \"touch ID down X Y\", \"touch ID move X Y\", \"touch ID up\" or \"touch ID cancel\"");
                // Leaves the line without reaching push_back, so a half-filled command is never
                // stored.
                continue;
            }
        } else if ((cmd == "screenshot" || cmd == "dump") && w.size() == 2) {
            c.op = cmd == "screenshot" ? ScriptCommand::Op::Screenshot : ScriptCommand::Op::Dump;
            c.text = w[1];
        } else {
            fail("not a command (scene NAME, frames N, seconds S, press X Y, move X Y, release, "
                 "touch ID down|move X Y, touch ID up|cancel, cancel, back, screenshot FILE, dump FILE)");
            continue;
        }
        out.push_back(c);
    }
    return errors.size() == before;
}

}  // namespace eng
