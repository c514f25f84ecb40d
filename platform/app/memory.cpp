#include "platform/app/memory.h"

#include <malloc.h>

#include <cstddef>

#include <fstream>
#include <string>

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

namespace eng {

void setUpAllocator() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
    // A scene change frees the last scene's textures and asks for as much again at once. Kept in
    // the heap, rather than in mappings of their own or handed back as soon as they are free, the
    // pages are the next scene's: a page touched for the first time costs some 2 us, 4 ms for a
    // backdrop's texture. What is free past 16 MB at the heap's top still goes back. (Setting
    // these fixes glibc's thresholds, which would otherwise move with what was last freed.)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
#endif
}

double heapInUseMb() {
#ifdef ENG_ASAN
    // The sanitizer's allocator replaces malloc: ask it, not glibc.
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#elif defined(__GLIBC__)
    struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#else
    return 0;
#endif
}

namespace {
// A "Vm...:" line of the process's status, in MB (Linux; 0 elsewhere).
double statusMb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
    return 0;
}
}  // namespace

double residentMb() { return statusMb("VmRSS:"); }
double peakMemoryMb() { return statusMb("VmHWM:"); }

}  // namespace eng
