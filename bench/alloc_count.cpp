/*
 * Replaces the global operator new and delete with versions built on malloc and free, and counts
 * the allocations a thread makes while its own counting flag is on. The flag is per thread but the
 * total is shared, so threads counting at the same time add to one number, and a start on either
 * resets it for both.
 */
#include "alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocs{0};
thread_local bool t_counting = false;

void* countedAlloc(std::size_t n) {
    if (t_counting) g_allocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would report as out of memory, so a
    // request for 0 bytes asks for 1.
    return std::malloc(n ? n : 1);
}
// Out of line, so the compiler does not pair a free() with an operator new it can see.
[[gnu::noinline]] void countedFree(void* p) noexcept { std::free(p); }
}  // namespace

namespace bench {
void startCountingAllocations() {
    g_allocs = 0;
    t_counting = true;
}
void stopCountingAllocations() { t_counting = false; }
long long allocations() { return g_allocs.load(); }
}  // namespace bench

void* operator new(std::size_t n) {
    if (void* p = countedAlloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = countedAlloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return countedAlloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return countedAlloc(n); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { countedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { countedFree(p); }
