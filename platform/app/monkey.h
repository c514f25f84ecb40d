// The monkey (--monkey): random play of every scene at full speed, its input written to a script
// (monkey_input.h); what it keeps of each scene it reaches, and the bounds a long session must
// stay in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/memory.h"

namespace eng {

class Engine;
struct AppOptions;

// Plays every scene at random for `monkey` seconds of game time each, going wherever the buttons
// it hits lead, or --scene alone for that long, never pressing what leads away (monkey_exits.h)
// and watching what a child would notice (monkey_watch.h); prints the figures of every scene
// reached. Exit 1 on an engine error, a failed command, a crossed bound or a thing noticed,
// naming the seed and the script to replay.
int runMonkey(const AppOptions& options);

// One scene's figures over all its visits.
struct SceneFigures {
    std::string scene;
    long visits = 0;
    long frames = 0;
    long longestVisit = 0;  // frames: the growth rule judges visits longer than one window
    std::size_t peakObjects = 0;
    std::size_t endObjects = 0;  // at the end of its last visit
    double peakHeapMb = 0;
    double peakResidentMb = 0;
    std::size_t errors = 0;
};

// Growth without bound within one visit of a scene. A game may add objects by design (a soldier
// a tap, bubbles), so the rule is relative: the visit is cut into windows of equal length; the
// first window's peak sets the scale, and at the end of every later window the objects alive
// must be at most twice that peak plus kObjectSlack, and the heap at most that window's peak
// plus the larger of kHeapSlackMb and half of it. Whatever a game adds by design levels off;
// a leak of one object a second crosses the line within a few windows of a long run.
class VisitBounds {
public:
    static constexpr std::size_t kObjectSlack = 50;
    static constexpr double kHeapSlackMb = 32;

    explicit VisitBounds(long windowFrames) : window_(windowFrames < 1 ? 1 : windowFrames) {}
    // The figures after frame `frame` of the visit (1, 2, ...); heapMb < 0: not measured this
    // frame (what has a budget of its own, as textures, is left out of it). Returns the fault,
    // or an empty text.
    std::string sample(long frame, std::size_t objects, double heapMb);
    std::size_t objectLimit() const { return 2 * firstObjects_ + kObjectSlack; }
    double heapLimitMb() const;

private:
    long window_;
    std::size_t firstObjects_ = 0;
    double firstHeapMb_ = -1;
    bool faulted_ = false;  // one report a visit
};

// Objects still in the scene that were made before the current scene was loaded and do not
// survive loads: parts of a scene that was left. Their paths, at most `max`.
std::vector<std::string> leftoverObjects(const Engine& e, std::size_t max = 5);

}  // namespace eng
