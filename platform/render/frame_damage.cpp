#include "platform/render/frame_damage.h"

#include <algorithm>

namespace eng {

namespace {

// Joins overlapping boxes until none overlap (a pixel drawn twice would be blended twice).
void makeDisjoint(std::vector<ScreenBox>& boxes) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].overlaps(boxes[j])) {
                    boxes[i] = boxes[i].join(boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
    }
}

// The commands the two frames share in the same order, as many as can be (a longest common
// subsequence): match[j] is the shown command next's command j is, or -1 if it is new.
void matchCommands(const DrawList& shown, const DrawList& next, std::vector<int>& match) {
    const std::size_t n = shown.size(), m = next.size();
    match.assign(m, -1);
    std::size_t head = 0, tail = 0;
    while (head < n && head < m && shown.sameCommand(head, next, head)) {
        match[head] = static_cast<int>(head);
        ++head;
    }
    while (tail < n - head && tail < m - head && shown.sameCommand(n - 1 - tail, next, m - 1 - tail)) {
        match[m - 1 - tail] = static_cast<int>(n - 1 - tail);
        ++tail;
    }
    // The middle by the usual table: len[i][j], the longest shared run of shown[i..] and next[j..].
    const std::size_t a = n - head - tail, b = m - head - tail;
    if (a == 0 || b == 0) return;
    static std::vector<uint16_t> len;
    len.assign((a + 1) * (b + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> uint16_t& { return len[i * (b + 1) + j]; };
    for (std::size_t i = a; i-- > 0;)
        for (std::size_t j = b; j-- > 0;)
            at(i, j) = shown.sameCommand(head + i, next, head + j) ? static_cast<uint16_t>(at(i + 1, j + 1) + 1)
                                                                   : std::max(at(i + 1, j), at(i, j + 1));
    for (std::size_t i = 0, j = 0; i < a && j < b;) {
        if (shown.sameCommand(head + i, next, head + j)) {
            match[head + j] = static_cast<int>(head + i);
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

}  // namespace

bool frameDamage(const DrawList& shown, std::span<const uint8_t> how, const DrawList& next, std::vector<ScreenBox>& out) {
    out.clear();
    if (!shown.sameSetting(next) || how.size() != shown.size()) return false;
    // A longer list than the table can count is drawn whole.
    if (shown.size() >= 65535 || next.size() >= 65535) return false;
    const ScreenBox screen{0, 0, next.width, next.height};
    static std::vector<int> match;
    matchCommands(shown, next, match);
    // Every pixel outside the boxes is drawn by the same commands in the same order in both
    // frames, each of them drawing there what it drew before; so it keeps its colour.
    static std::vector<uint8_t> kept;
    kept.assign(shown.size(), 0);
    auto add = [&](const ScreenBox& b) {
        const ScreenBox on = b.meet(screen);
        if (!on.empty()) out.push_back(on);
    };
    for (std::size_t j = 0; j < next.size(); ++j) {
        if (match[j] < 0) {
            add(next.bounds(j));  // new, moved or changed
            continue;
        }
        kept[static_cast<std::size_t>(match[j])] = 1;
        // Drawn in motion (a size or tint about to get its own texture): it may draw otherwise now.
        if (!(how[static_cast<std::size_t>(match[j])] & DrawList::kSettled)) add(next.bounds(j));
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (!kept[i]) add(shown.bounds(i));  // gone, or moved away
    makeDisjoint(out);
    // A command whose clipped drawing is not its own drawing cut is drawn whole: its box joins
    // those it reaches into, until none is cut.
    for (bool grew = true; grew && !out.empty();) {
        grew = false;
        for (std::size_t j = 0; j < next.size(); ++j) {
            if (match[j] < 0 || (how[static_cast<std::size_t>(match[j])] & DrawList::kExact)) continue;
            const ScreenBox b = next.bounds(j).meet(screen);
            const bool cut = std::any_of(out.begin(), out.end(), [&](const ScreenBox& d) { return d.overlaps(b) && !d.contains(b); });
            if (!cut) continue;
            out.push_back(b);
            makeDisjoint(out);
            grew = true;
        }
    }
    int64_t area = 0;
    for (const ScreenBox& b : out) area += b.area();
    return static_cast<float>(area) < kWholeFrameShare * static_cast<float>(screen.area());
}

}  // namespace eng
