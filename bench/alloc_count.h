// Counts heap allocations made through operator new on the calling thread, for benchmarks
// whose goal is "no allocation per frame". (Box2D allocates with malloc in its own pools.)
#pragma once

namespace bench {
void startCountingAllocations();  // resets the count
void stopCountingAllocations();
long long allocations();
}  // namespace bench
