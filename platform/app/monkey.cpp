/*
 * Measures the process's memory and judges whether a visit to a scene grows without bound. The
 * figures come from the allocator or from /proc/self/status, in MB. VisitBounds::sample expects
 * rising frame numbers: frames of the first window only raise the recorded peaks, and later ones
 * are compared with limits derived from those peaks. leftoverObjects looks instead for objects
 * that outlived a scene change.
 */
#include "platform/app/monkey.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ENG_ASAN 1
#endif
#ifdef ENG_ASAN
// The sanitizer runtime's own count (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "platform/app/bench.h"
#include "platform/scene/engine.h"

namespace eng {

double heapInUseMb() {
#ifdef ENG_ASAN
    // The sanitizer's allocator replaces malloc: ask it, not glibc.
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#elif defined(__GLIBC__)
    // glibc counts large blocks obtained by mmap apart from the rest, so both fields are added;
    // either alone would miss part of the heap.
    struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#else
    return 0;
#endif
}

namespace {
// A "Vm...:" line of the process's status, in MB (Linux; 0 elsewhere).
double statusMb(const std::string& field) {
    // The kernel gives these lines in kB: 204800 becomes 200 MB.
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
    return 0;
}
}  // namespace

double residentMb() { return statusMb("VmRSS:"); }
double peakMemoryMb() { return statusMb("VmHWM:"); }

// The slack is the larger of the two: a first peak of 40 MB allows 72, one of 100 MB allows 150.
double VisitBounds::heapLimitMb() const { return firstHeapMb_ + std::max(kHeapSlackMb, firstHeapMb_ / 2); }

std::string VisitBounds::sample(long frame, std::size_t objects, double heapMb) {
    if (frame <= window_) {
        firstObjects_ = std::max(firstObjects_, objects);
        if (heapMb >= 0) firstHeapMb_ = std::max(firstHeapMb_, heapMb);
        return {};
    }
    // Only the last frame of a window is judged, so a brief burst in between goes unreported.
    if (faulted_ || frame % window_ != 0) return {};
    char text[256];
    // With a first peak of 30 objects the limit is 110, so 111 is the first count to fail.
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
        // A higher serial means the object was made after the scene's load began counting, so it
        // belongs to the current scene.
        if (o->serial() > e.sceneStartSerial() || o->markedForDestroy()) continue;
        // Survival is asked of the root, so children of a surviving object are not listed either.
        if (o->transform().root()->gameObject().survivesLoads()) continue;
        out.push_back(o->path());
    }
    return out;
}

}  // namespace eng
