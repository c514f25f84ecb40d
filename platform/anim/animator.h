// Animation state machines: states with keyframed clips, triggers, transitions.
//
// File format (anim/NAME.json):
//   {
//     "default": "normal",
//     "triggers": ["desce"],
//     "states": {
//       "normal":  { "loop": true },
//       "clique":  { "speed": 1, "loop": false, "clip": {
//                      "length": 0.5,
//                      "tracks": [ { "path": "", "property": "scale",
//                                    "keys": [[0, [1, 1, 1]], [0.25, [1.2, 1.2, 1]], [0.5, [1, 1, 1]]] } ] } }
//     },
//     "transitions": [
//       { "from": "clique", "to": "normal", "exit": true },      // at the end of the clip
//       { "from": "any",    "to": "clique", "trigger": "desce" } // on a trigger, from any state
//     ]
//   }
// Track properties: "position", "rotation" (z degrees, or [x, y, z]), "scale" (local values),
// "color" (the sprite renderer's or UI image's tint), "sprite" (a sprite path), "visible",
// "active". Numbers and vectors are interpolated linearly, the rest step. "path" names a child
// ("" is the animated object itself).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "platform/scene/gameobject.h"

namespace eng {

class LoadContext;
struct Image;

enum class AnimProperty { Position, Rotation, Scale, Color, Sprite, Visible, Active };

struct AnimKey {
    float time = 0;
    Vec3 v{};                       // position, rotation (euler), scale
    Color color{};                  // color
    const Image* sprite = nullptr;  // sprite
    bool flag = false;              // visible, active
};

struct AnimTrack {
    std::string path;
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys;  // sorted by time
};

struct AnimState {
    std::string name;
    float speed = 1;
    bool loop = false;
    float length = 0;
    std::vector<AnimTrack> tracks;
};

struct AnimTransition {
    int from = -1;  // -1: any state
    int to = 0;
    int trigger = -1;  // -1: none
    bool exit = false;  // at the end of the clip
};

struct AnimController {
    std::string path;
    std::vector<AnimState> states;
    std::vector<std::string> triggers;
    std::vector<AnimTransition> transitions;
    int defaultState = 0;
    int stateIndex(const std::string& n) const;
    int triggerIndex(const std::string& n) const;
};

std::unique_ptr<AnimController> parseAnimController(const nlohmann::json& j, LoadContext& ctx);

class Animator final : public Component {
public:
    const AnimController* controller() const { return controller_; }
    void setController(const AnimController* c);
    float speed = 1;

    // Leaves a state that is already playing alone; else enters it at time 0.
    void play(const std::string& state);
    // Always restarts (layer 0, time 0).
    void playFromStart(const std::string& state);
    void setTrigger(const std::string& trigger);
    void resetTrigger(const std::string& trigger);
    bool trigger(const std::string& name) const;
    // Current state's name on layer 0 ("" without a controller).
    const std::string& currentStateName() const;
    bool isInState(const std::string& name) const { return currentStateName() == name; }
    float stateTime() const { return time_; }
    // 0 at the start of the state's clip, 1 at its end (grows on while looping).
    float normalizedTime() const;

    // Frame step: advance by dt x speed, take transitions, write the animated properties.
    void advance(float dt);
    void writeProperties();

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    void enter(int state);
    const AnimController* controller_ = nullptr;
    int state_ = -1;
    float time_ = 0;
    std::vector<char> triggers_;
    bool registered_ = false;
};

class AnimSystem {
public:
    explicit AnimSystem(Engine& engine) : engine_(engine) {}
    void add(Animator* a);
    void remove(Animator* a);
    // Step 7 of the frame: every enabled machine, in creation order.
    void advance(double dt);

private:
    Engine& engine_;
    std::vector<Animator*> animators_;  // creation order
    std::vector<Animator*> pending_;    // switched on while advancing
    bool advancing_ = false;
};

}  // namespace eng
