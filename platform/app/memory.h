// The process's memory, as the monkey and --bench report it, in MB.
#pragma once

namespace eng {

// Heap bytes in use now (the allocator's own count, so freed memory and caches held by the
// allocator do not count), and the process's resident memory now.
double heapInUseMb();
double residentMb();
// Peak resident memory of the process so far (Linux; 0 elsewhere).
double peakMemoryMb();

}  // namespace eng
