// How the game's memory is kept: set first thing by the game, and by the benchmark that tours its
// scenes, so that the tour measures the game as it runs.
#pragma once

namespace eng {

// Pictures and sounds are read on short-lived worker threads (ahead of a scene, as it is
// entered, rows in bands); with a malloc arena each, what they freed stays held and the resident
// size climbs scene after scene. One arena keeps it at what is in use.
void keepMemoryToWhatIsInUse();

}  // namespace eng
