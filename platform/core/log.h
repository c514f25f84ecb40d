// The debug log: lines the behaviours write, kept in order for dumps and tests.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace eng {

class DebugLog {
public:
    static constexpr std::size_t kMaxLines = 100000;  // a long session must not grow without end

    void write(std::string line);
    const std::deque<std::string>& lines() const { return lines_; }
    std::size_t dropped() const { return dropped_; }
    void clear() { lines_.clear(); dropped_ = 0; }
    void setEcho(bool on) { echo_ = on; }

private:
    std::deque<std::string> lines_;
    std::size_t dropped_ = 0;
    bool echo_ = false;
};

// Engine errors that a player never sees but a developer must: printed on stderr once each.
void reportError(const std::string& message);
// How many errors were reported since the program started (repeats included).
std::size_t reportedErrorCount();

}  // namespace eng
