#include "platform/core/log.h"

#include <cstdio>
#include <set>

namespace eng {

void DebugLog::write(std::string line) {
    if (echo_) std::fprintf(stdout, "%s\n", line.c_str());
    if (lines_.size() >= kMaxLines) {
        lines_.pop_front();
        ++dropped_;
    }
    lines_.push_back(std::move(line));
}

namespace {
std::size_t reported = 0;
}

void reportError(const std::string& message) {
    // The same fault tends to repeat every frame; say it once.
    static std::set<std::string> seen;
    ++reported;
    if (!seen.insert(message).second) return;
    std::fprintf(stderr, "error: %s\n", message.c_str());
}

std::size_t reportedErrorCount() { return reported; }

}  // namespace eng
