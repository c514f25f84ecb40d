// The process's memory: how it is kept, and as the monkey and --bench report it, in MB.
#pragma once

namespace eng {

// Set first thing by the game, and by the benchmark that tours its scenes so that the tour
// measures the game as it runs. Pictures and sounds are read on short-lived worker threads (ahead
// of a scene, as it is entered, rows in bands); with a malloc arena each, what they freed stays
// held and the resident size climbs scene after scene. One arena keeps it near what is in use,
// and large buffers are kept in it, so that a new scene takes the pages the last one freed.
void setUpAllocator();

// Heap bytes in use now (the allocator's own count, so freed memory and caches held by the
// allocator do not count), and the process's resident memory now.
double heapInUseMb();
double residentMb();
// Peak resident memory of the process so far (Linux; 0 elsewhere).
double peakMemoryMb();

}  // namespace eng
