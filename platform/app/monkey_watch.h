// What a child would notice while the monkey plays one scene (--scene), checked as it plays: a
// toy it could press or drag that has gone from the screen, or sits under a corner button, and
// does not come back; and a knock or landing sound at the opening, before any touch.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace eng {

class Engine;
class GameObject;

// What a child can press or drag: an active object with an enabled collider on which an enabled
// behaviour with a pointer hook of its own (press, drag or release) sits, the buttons that lead
// away excepted (their corners are theirs by design).
bool pressable(const GameObject& g);

// Whether a child can reach the object on the screen as the main camera shows it now: some point
// of one of its enabled colliders lies at least kEdgeInset inside the visible screen and under
// nothing that leads away (monkey_exits.h).
bool withinReach(Engine& e, const GameObject& g);

// One thing the child noticed: the frame it was found in (the run's), the object, and what.
struct Breach {
    uint64_t frame = 0;
    std::string object;
    std::string what;
};

// The checks of one visit after another:
// - every kCheckEvery seconds of game time, each pressable object must be within reach, or come
//   back within kComeBackWithin seconds of leaving (the one the pointer holds is the child's
//   hand: it may take it anywhere);
// - in the first kOpening seconds of a visit, before any finger lands, no sound player may start
//   but those the scene starts on purpose: play on start or loop set (the music among them), or
//   kept across loads (not the scene's).
// Each object, and each sound player, is reported once a visit.
class ChildWatch {
public:
    static constexpr double kCheckEvery = 0.5;
    static constexpr double kComeBackWithin = 5;
    static constexpr double kOpening = 1;
    static constexpr float kEdgeInset = 0.25f;  // world units: a sliver at the edge is no toy

    // A scene was loaded (or the first one is there).
    void beginVisit(const Engine& e);
    // A finger landed.
    void touched() { touched_ = true; }
    // After each frame of the visit.
    void afterFrame(Engine& e);
    // What was found since the last call.
    std::vector<Breach> take();

private:
    void checkReach(Engine& e);
    void checkOpeningSounds(const Engine& e);

    struct Away {
        uint64_t serial;
        double since;  // game time it was first seen out of reach
    };
    double visitStart_ = 0;
    double nextCheck_ = 0;
    bool touched_ = false;
    std::vector<Away> away_;
    std::set<uint64_t> playing_;  // sound players playing at the last frame of the opening
    std::set<uint64_t> reachReported_;  // objects
    std::set<uint64_t> soundReported_;  // sound players
    std::vector<Breach> found_;
};

}  // namespace eng
