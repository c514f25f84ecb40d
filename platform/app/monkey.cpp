// The rules the monkey judges a visit by, and what a left scene may not leave behind.
#include "platform/app/monkey.h"

#include <algorithm>
#include <cstdio>

#include "platform/scene/engine.h"

namespace eng {

// Up to a first peak of 64 MB the fixed 32 MB is the larger allowance: a peak of 40 gives a limit
// of 72, one of 100 gives 150.
double VisitBounds::heapLimitMb() const { return firstHeapMb_ + std::max(kHeapSlackMb, firstHeapMb_ / 2); }

std::string VisitBounds::sample(long frame, std::size_t objects, double heapMb) {
    if (frame <= window_) {
        firstObjects_ = std::max(firstObjects_, objects);
        // Until a real reading arrives the peak stays at -1, which keeps the heap rule below
        // switched off.
        if (heapMb >= 0) firstHeapMb_ = std::max(firstHeapMb_, heapMb);
        return {};
    }
    // Only whole multiples of the window are judged: with a window of 300, a spike at frame 450
    // that is gone by 600 passes.
    if (faulted_ || frame % window_ != 0) return {};
    char text[256];
    // With a first peak of 40 the limit is 130, so 131 objects are a fault.
    if (objects > objectLimit()) {
        faulted_ = true;
        std::snprintf(text, sizeof text,
                      "objects keep growing: %zu alive after %ld frames, more than twice the first %ld frames' peak "
                      "of %zu plus %zu",
                      objects, frame, window_, firstObjects_, kObjectSlack);
        return text;
    }
    if (heapMb >= 0 && firstHeapMb_ >= 0 && heapMb > heapLimitMb()) {
        faulted_ = true;
        std::snprintf(text, sizeof text,
                      "memory keeps growing: %.1f MB of heap after %ld frames, more than the first %ld frames' peak "
                      "of %.1f MB plus %.1f MB",
                      heapMb, frame, window_, firstHeapMb_, heapLimitMb() - firstHeapMb_);
        return text;
    }
    return {};
}

std::vector<std::string> leftoverObjects(const Engine& e, std::size_t max) {
    std::vector<std::string> out;
    for (auto& o : e.objects()) {
        if (out.size() >= max) break;
        if (o->serial() > e.sceneStartSerial() || o->markedForDestroy()) continue;
        // The root is asked, so a child of an object that survives loads is not reported.
        if (o->transform().root()->gameObject().survivesLoads()) continue;
        out.push_back(o->path());
    }
    return out;
}

}  // namespace eng
