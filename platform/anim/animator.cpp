/*
 * Turns a JSON state machine into an AnimController and plays it on an object. Parsing resolves
 * state and trigger names to indexes, so transitions work on numbers, and the controller is only
 * read afterwards: the current state, its clock and the raised triggers live in each Animator.
 * AnimSystem steps the registered animators; advance moves the clock and takes transitions, then
 * writeProperties samples the current clip and sets transforms, tints, sprites and flags. Without
 * a controller state_ is -1, and stepping or playing does nothing. Parse errors go to the
 * LoadContext, not into the return value.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace eng {

int AnimController::stateIndex(const std::string& n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

// A name listed twice resolves to its first place each time, so setTrigger and the transitions
// share one flag.
int AnimController::triggerIndex(const std::string& n) const {
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i] == n) return static_cast<int>(i);
    return -1;
}

// --- file -------------------------------------------------------------------------------------

namespace {

bool propertyFromName(const std::string& s, AnimProperty& p) {
    static const std::pair<const char*, AnimProperty> names[] = {
        {"position", AnimProperty::Position}, {"rotation", AnimProperty::Rotation}, {"scale", AnimProperty::Scale},
        {"color", AnimProperty::Color},       {"sprite", AnimProperty::Sprite},     {"visible", AnimProperty::Visible},
        {"active", AnimProperty::Active}};
    for (auto& [n, v] : names)
        if (s == n) {
            p = v;
            return true;
        }
    return false;
}

// Fills only the AnimKey member that the property is sampled from; the others keep their defaults.
void readKey(const json& value, AnimProperty prop, AnimKey& key, LoadContext& ctx) {
    switch (prop) {
        case AnimProperty::Position:
        case AnimProperty::Scale:
            FieldTraits<Vec3>::read(value, ctx, [&](Vec3 v) { key.v = v; });
            // A scale written with two numbers gets z = 1, whatever the reader left there; a
            // position keeps the reader's z.
            if (prop == AnimProperty::Scale && value.is_array() && value.size() == 2) key.v.z = 1;
            break;
        case AnimProperty::Rotation:
            // A bare number turns about z: 90 becomes (0, 0, 90).
            if (value.is_number()) {
                float f = 0;
                if (readFloat(value, ctx, f)) key.v = {0, 0, f};
            }
            else FieldTraits<Vec3>::read(value, ctx, [&](Vec3 v) { key.v = v; });
            break;
        case AnimProperty::Color: FieldTraits<Color>::read(value, ctx, [&](Color c) { key.color = c; }); break;
        case AnimProperty::Sprite:
            FieldTraits<const Image*>::read(value, ctx, [&](const Image* i) { key.sprite = i; });
            break;
        case AnimProperty::Visible:
        case AnimProperty::Active: FieldTraits<bool>::read(value, ctx, [&](bool b) { key.flag = b; }); break;
    }
}

void readClip(const json& clip, AnimState& st, LoadContext& ctx) {
    if (!clip.is_object()) return ctx.error("expected a clip {\"length\": s, \"tracks\": [...]}");
    for (auto& [k, v] : clip.items())
        if (k != "length" && k != "tracks") ctx.error("unknown key \"" + k + "\" of a clip");
    float maxTime = 0;
    if (clip.contains("tracks")) {
        ctx.push("tracks");
        const auto& tracks = clip["tracks"];
        if (!tracks.is_array()) ctx.error("expected a list of tracks");
        for (std::size_t i = 0; tracks.is_array() && i < tracks.size(); ++i) {
            ctx.push(i);
            const auto& t = tracks[i];
            AnimTrack track;
            if (!t.is_object() || !t.contains("property") || !t["property"].is_string() || !t.contains("keys") ||
                !t["keys"].is_array()) {
                // Each exit from this loop must undo its own pushes, or later errors would be
                // reported under the wrong place: this one pops the track index, the
                // unknown-property exit below pops "property" and the index.
                ctx.error("expected a track {\"path\": \"\", \"property\": \"position\", \"keys\": [[t, value], ...]}");
                ctx.pop();
                continue;
            }
            for (auto& [k, v] : t.items())
                if (k != "path" && k != "property" && k != "keys") ctx.error("unknown key \"" + k + "\" of a track");
            if (t.contains("path")) {
                if (t["path"].is_string()) track.path = t["path"].get<std::string>();
                else ctx.error("a track's path is a text");
            }
            std::string prop = t["property"].get<std::string>();
            if (!propertyFromName(prop, track.property)) {
                ctx.push("property");
                ctx.error("unknown property \"" + prop +
                          "\" (position, rotation, scale, color, sprite, visible or active)");
                ctx.pop();
                ctx.pop();
                continue;
            }
            ctx.push("keys");
            const auto& keys = t["keys"];
            for (std::size_t k = 0; k < keys.size(); ++k) {
                ctx.push(k);
                const auto& kv = keys[k];
                if (!kv.is_array() || kv.size() != 2 || !kv[0].is_number()) {
                    ctx.error("expected a key [time, value]");
                } else {
                    AnimKey key;
                    ctx.push(0);
                    bool timeOk = readFloat(kv[0], ctx, key.time);
                    ctx.pop();
                    // Leaves before the value is read, so a key without a usable time is neither
                    // stored nor able to stretch maxTime.
                    if (!timeOk) {
                        ctx.pop();
                        continue;
                    }
                    ctx.push(1);
                    readKey(kv[1], track.property, key, ctx);
                    ctx.pop();
                    maxTime = std::max(maxTime, key.time);
                    track.keys.push_back(key);
                }
                ctx.pop();
            }
            ctx.pop();
            // The samplers rely on ascending times. The sort is stable, so keys with equal times
            // stay in file order, which allows a jump: with keys at 0, 1, 1 and 2 the value runs
            // to the second key and goes on from the third.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
            if (track.keys.empty()) ctx.error("a track needs at least one key");
            st.tracks.push_back(std::move(track));
            ctx.pop();
        }
        ctx.pop();
    }
    // Without a "length" the clip ends at its latest key. A given length replaces that even when
    // it is shorter, and then the keys beyond it are not reached; a negative one is reported and
    // becomes 0.
    st.length = maxTime;
    if (clip.contains("length")) {
        ctx.push("length");
        FieldTraits<float>::read(clip["length"], ctx, [&](float l) {
            if (l < 0) ctx.error("a clip's length cannot be negative");
            st.length = std::max(l, 0.f);
        });
        ctx.pop();
    }
}

}  // namespace

// Returns an object even on errors, so the caller has to look at ctx; a root of the wrong shape
// gives a controller without states, which setController copes with. Triggers and states are read
// first because the default and the transitions are resolved against them. The controller's path
// is not set here.
std::unique_ptr<AnimController> parseAnimController(const json& j, LoadContext& ctx) {
    auto c = std::make_unique<AnimController>();
    if (!j.is_object() || !j.contains("states") || !j["states"].is_object() || j["states"].empty()) {
        ctx.error("expected a state machine {\"default\": ..., \"states\": {...}, \"transitions\": [...]}");
        return c;
    }
    for (auto& [k, v] : j.items())
        if (k != "default" && k != "states" && k != "triggers" && k != "transitions")
            ctx.error("unknown key \"" + k + "\" of a state machine");
    if (j.contains("triggers")) {
        ctx.push("triggers");
        if (!j["triggers"].is_array()) ctx.error("expected a list of trigger names");
        for (std::size_t i = 0; j["triggers"].is_array() && i < j["triggers"].size(); ++i) {
            if (j["triggers"][i].is_string()) c->triggers.push_back(j["triggers"][i].get<std::string>());
            else {
                ctx.push(i);
                ctx.error("a trigger name is a text");
                ctx.pop();
            }
        }
        ctx.pop();
    }
    ctx.push("states");
    for (auto& [name, sv] : j["states"].items()) {
        ctx.push(name);
        AnimState st;
        st.name = name;
        if (!sv.is_object()) {
            ctx.error("expected a state {\"clip\": ..., \"speed\": 1, \"loop\": false}");
        } else {
            for (auto& [k, v] : sv.items()) {
                ctx.push(k);
                if (k == "speed") FieldTraits<float>::read(v, ctx, [&](float s) { st.speed = s; });
                else if (k == "loop") FieldTraits<bool>::read(v, ctx, [&](bool l) { st.loop = l; });
                else if (k == "clip") readClip(v, st, ctx);
                else ctx.error("unknown key \"" + k + "\" of a state");
                ctx.pop();
            }
        }
        // A state that is no object is still added with its name and defaults, so that transitions
        // naming it do not raise further errors.
        c->states.push_back(std::move(st));
        ctx.pop();
    }
    ctx.pop();
    // Required: a JSON object keeps no order, so "the first state" would mean nothing.
    if (!j.contains("default")) ctx.error("a state machine needs a \"default\" state");
    if (j.contains("default")) {
        ctx.push("default");
        if (!j["default"].is_string() || c->stateIndex(j["default"].get<std::string>()) < 0)
            ctx.error("the default state is not one of the states");
        else c->defaultState = c->stateIndex(j["default"].get<std::string>());
        ctx.pop();
    }
    if (j.contains("transitions")) {
        ctx.push("transitions");
        const auto& ts = j["transitions"];
        if (!ts.is_array()) ctx.error("expected a list of transitions");
        for (std::size_t i = 0; ts.is_array() && i < ts.size(); ++i) {
            ctx.push(i);
            const auto& t = ts[i];
            AnimTransition tr;
            bool ok = t.is_object() && t.contains("from") && t["from"].is_string() && t.contains("to") && t["to"].is_string();
            if (!ok) {
                ctx.error("expected a transition {\"from\": state or \"any\", \"to\": state, \"trigger\" or \"exit\"}");
                ctx.pop();
                continue;
            }
            for (auto& [k, v] : t.items())
                if (k != "from" && k != "to" && k != "trigger" && k != "exit") ctx.error("unknown key \"" + k + "\" of a transition");
            std::string from = t["from"].get<std::string>(), to = t["to"].get<std::string>();
            // "any" is tested before the lookup, so a state of that name could not be singled out
            // here.
            tr.from = from == "any" ? -1 : c->stateIndex(from);
            tr.to = c->stateIndex(to);
            if (from != "any" && tr.from < 0) ctx.error("no state \"" + from + "\"");
            if (tr.to < 0) ctx.error("no state \"" + to + "\"");
            if (t.contains("trigger")) {
                if (!t["trigger"].is_string() || c->triggerIndex(t["trigger"].get<std::string>()) < 0)
                    ctx.error("the trigger is not one of the machine's triggers");
                else tr.trigger = c->triggerIndex(t["trigger"].get<std::string>());
            }
            if (t.contains("exit")) FieldTraits<bool>::read(t["exit"], ctx, [&](bool e) { tr.exit = e; });
            if (tr.trigger < 0 && !tr.exit) ctx.error("a transition needs a trigger or \"exit\": true");
            if (tr.from < 0 && tr.exit) ctx.error("a transition from any state needs a trigger, not \"exit\"");
            // An unknown "from" also ends up as -1, the mark for any state. The text is checked
            // again so that a misspelt name is dropped and does not become a transition out of
            // every state.
            if (tr.to >= 0 && (tr.from >= 0 || from == "any")) c->transitions.push_back(tr);
            ctx.pop();
        }
        ctx.pop();
    }
    return c;
}

// Lets a component field hold a state machine, written in the file as its path or null. Reading
// resolves the path through the assets; a failed load reports the first error and leaves the field
// unset. Cloning an object keeps the same pointer, as the controller is not part of the cloned
// objects.
template <>
struct FieldTraits<const AnimController*> {
    static constexpr const char* name = "state machine";
    static void read(const json& v, LoadContext& ctx, const std::function<void(const AnimController*)>& set) {
        if (v.is_null()) return set(nullptr);
        if (!v.is_string()) return ctx.error(std::string("expected a state machine path, got ") + jsonTypeName(v));
        std::vector<std::string> errors;
        const AnimController* c = ctx.assets().animController(v.get<std::string>(), errors);
        if (!c) {
            ctx.error("state machine \"" + v.get<std::string>() + "\" cannot be loaded" +
                      (errors.empty() ? "" : ": " + errors.front()));
            return;
        }
        set(c);
    }
    static const AnimController* remap(const AnimController* v, const CloneMap&) { return v; }
    static void write(const AnimController* v, json& out) { out = v ? json(v->path) : json(nullptr); }
};

// --- Animator ---------------------------------------------------------------------------------

void Animator::setController(const AnimController* c) {
    controller_ = c;
    // One lowered flag for each trigger of the new controller. The trigger indexes in the
    // transitions go straight into this vector, so it must be resized whenever the controller
    // changes.
    triggers_.assign(c ? c->triggers.size() : 0, 0);
    state_ = -1;
    time_ = 0;
    if (c && !c->states.empty()) enter(c->defaultState);
}

// Raised triggers survive a change of state: one set too early waits until a state is reached that
// has a transition for it.
void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
}

const std::string& Animator::currentStateName() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    if (!controller_ || state_ < 0) return none;
    return controller_->states[static_cast<std::size_t>(state_)].name;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    float len = controller_->states[static_cast<std::size_t>(state_)].length;
    // The clock is neither wrapped nor clamped, so 1.25 s in a clip of 0.5 s gives 2.5. A state of
    // length 0 counts as finished.
    return len > 0 ? time_ / len : 1.f;
}

void Animator::play(const std::string& state) {
    if (!controller_) return;
    int s = controller_->stateIndex(state);
    if (s < 0) return reportError("state machine \"" + controller_->path + "\" on \"" + gameObject().path() +
                                  "\" has no state \"" + state + "\"");
    if (s != state_) enter(s);
}

void Animator::playFromStart(const std::string& state) {
    if (!controller_) return;
    int s = controller_->stateIndex(state);
    if (s < 0) return reportError("state machine \"" + controller_->path + "\" on \"" + gameObject().path() +
                                  "\" has no state \"" + state + "\"");
    enter(s);
}

void Animator::setTrigger(const std::string& name) {
    if (!controller_) return;
    int t = controller_->triggerIndex(name);
    if (t < 0) return reportError("state machine \"" + controller_->path + "\" has no trigger \"" + name + "\"");
    // Raising a flag twice before it is used counts once. It stays up until advance takes a
    // transition on it, resetTrigger lowers it or the controller is set again.
    triggers_[static_cast<std::size_t>(t)] = 1;
}

// Unlike setTrigger, this lets an unknown name pass without an error.
void Animator::resetTrigger(const std::string& name) {
    if (!controller_) return;
    int t = controller_->triggerIndex(name);
    if (t >= 0) triggers_[static_cast<std::size_t>(t)] = 0;
}

bool Animator::trigger(const std::string& name) const {
    if (!controller_) return false;
    int t = controller_->triggerIndex(name);
    return t >= 0 && triggers_[static_cast<std::size_t>(t)];
}

namespace {
// Frame times summed in floats fall a hair short of the clip's length; that must not cost a frame.
bool atEnd(float t, float length) { return t >= length - 1e-4f; }
}  // namespace

void Animator::advance(float dt) {
    if (!controller_ || state_ < 0) return;
    const AnimState* st = &controller_->states[static_cast<std::size_t>(state_)];
    // The animator's speed and the state's multiply: 2 and 0.5 cancel out.
    time_ += dt * speed * st->speed;
    // Take transitions; a chain of zero-length states settles within one frame, but never loops.
    for (int hops = 0; hops < 8; ++hops) {
        int next = -1;
        // Tried in file order, and the first that applies wins; a trigger that only a later
        // transition uses stays raised.
        for (const AnimTransition& tr : controller_->transitions) {
            // A from of -1 matches whatever state is current, even the one the transition leads
            // to, which then restarts at time 0.
            if (tr.from >= 0 && tr.from != state_) continue;
            if (tr.trigger >= 0) {
                if (!triggers_[static_cast<std::size_t>(tr.trigger)]) continue;
                // With both a trigger and "exit", the trigger is left raised until the clip ends:
                // set at 0.2 s in a clip of 0.5 s, it takes effect at the end, not at once.
                if (tr.exit && !atEnd(time_, st->length)) continue;
                triggers_[static_cast<std::size_t>(tr.trigger)] = 0;  // consumed
            } else if (!(tr.exit && atEnd(time_, st->length))) {
                // Looping states can leave by "exit" too, after their first pass, since time_ is
                // not wrapped. A state without a clip has length 0 and is at its end immediately.
                continue;
            }
            next = tr.to;
            break;
        }
        if (next < 0) break;
        // A clip played to its end leaves its object in its last pose: the frame that ends it
        // is past the last one sampled, whose pose (a hair short of the end, and wherever a late
        // frame fell) would otherwise stay for good.
        if (!st->loop && atEnd(time_, st->length)) writeProperties();
        // Must follow the write above, which still needs the old state_ and time_. Time past the
        // end is not carried over; the next state starts at 0.
        enter(next);
        st = &controller_->states[static_cast<std::size_t>(state_)];
    }
}

namespace {

// Holds the first value before the first key and the last one after the last, and blends linearly
// in between: for keys at 0 and 0.25, t = 0.125 gives u = 0.5. Needs sorted keys and at least one
// of them.
Vec3 sampleVec(const AnimTrack& tr, float t) {
    const auto& k = tr.keys;
    if (t <= k.front().time) return k.front().v;
    if (t >= k.back().time) return k.back().v;
    for (std::size_t i = 1; i < k.size(); ++i)
        if (t < k[i].time) {
            float span = k[i].time - k[i - 1].time;
            float u = span > 0 ? (t - k[i - 1].time) / span : 1.f;
            return mathf::lerp(k[i - 1].v, k[i].v, u);
        }
    return k.back().v;
}

Color sampleColor(const AnimTrack& tr, float t) {
    const auto& k = tr.keys;
    if (t <= k.front().time) return k.front().color;
    if (t >= k.back().time) return k.back().color;
    for (std::size_t i = 1; i < k.size(); ++i)
        if (t < k[i].time) {
            float span = k[i].time - k[i - 1].time;
            return mathf::lerp(k[i - 1].color, k[i].color, span > 0 ? (t - k[i - 1].time) / span : 1.f);
        }
    return k.back().color;
}

// Picks the last key at or before t, or the first key if t lies before them all: with keys at 0,
// 0.25 and 0.5, t = 0.3 gives the one at 0.25. The small margin keeps a rounding error from
// delaying a step.
const AnimKey& sampleStep(const AnimTrack& tr, float t) {
    const AnimKey* best = &tr.keys.front();
    for (const AnimKey& k : tr.keys)
        if (k.time <= t + 1e-6f) best = &k;
    return *best;
}

}  // namespace

void Animator::writeProperties() {
    if (!controller_ || state_ < 0) return;
    const AnimState& st = controller_->states[static_cast<std::size_t>(state_)];
    float t = time_;
    // A loop of 0.5 s at time_ = 1.2 samples about 0.2, and just at 0.5 it is back at its start; a
    // clip that does not loop stays at its end.
    if (st.loop && st.length > 0) t = std::fmod(time_, st.length);
    else if (st.length > 0) t = std::min(time_, st.length);
    for (const AnimTrack& tr : st.tracks) {
        // The path is looked up on each write, so a missing child is skipped without an error and
        // picked up once it can be found.
        Transform* target = tr.path.empty() ? &transform() : transform().find(tr.path);
        if (!target) continue;
        GameObject& go = target->gameObject();
        switch (tr.property) {
            case AnimProperty::Position: target->setLocalPosition(sampleVec(tr, t)); break;
            // Euler angles are blended number by number: from 350 to 10 the object turns back
            // through 180, not 20 degrees forward.
            case AnimProperty::Rotation: target->setLocalEulerAngles(sampleVec(tr, t)); break;
            case AnimProperty::Scale: target->setLocalScale(sampleVec(tr, t)); break;
            case AnimProperty::Color:
                // For color, sprite and visible alike, the sprite renderer takes precedence over a
                // UI image; an object with neither is left as it is.
                if (auto* sr = go.getComponent<SpriteRenderer>()) sr->color = sampleColor(tr, t);
                else if (auto* ui = go.getComponent<UIImage>()) ui->color = sampleColor(tr, t);
                break;
            case AnimProperty::Sprite:
                if (auto* sr = go.getComponent<SpriteRenderer>()) sr->setSprite(sampleStep(tr, t).sprite);
                else if (auto* ui = go.getComponent<UIImage>()) ui->setSprite(sampleStep(tr, t).sprite);
                break;
            case AnimProperty::Visible:
                if (auto* sr = go.getComponent<SpriteRenderer>()) sr->setVisible(sampleStep(tr, t).flag);
                else if (auto* ui = go.getComponent<UIImage>()) ui->setEnabled(sampleStep(tr, t).flag);
                break;
            case AnimProperty::Active:
                // The machine's own object cannot switch itself back on once it is off.
                if (target != &transform()) go.setActive(sampleStep(tr, t).flag);
                break;
        }
    }
}

void Animator::onEnabled() {
    // AnimSystem holds plain pointers. The flag keeps an animator from being listed twice, and
    // onDisabled has to run before the animator goes away.
    if (!registered_) {
        gameObject().engine()->anim().add(this);
        registered_ = true;
    }
}

void Animator::onDisabled() {
    if (registered_) {
        gameObject().engine()->anim().remove(this);
        registered_ = false;
    }
}

// --- AnimSystem -------------------------------------------------------------------------------

void AnimSystem::add(Animator* a) {
    // Inserting now would shift the vector under the loop in AnimSystem::advance: a newcomer
    // placed before the current animator would move that one up a place and have it stepped twice.
    // Queued animators take their first step on the next frame.
    if (advancing_) {
        pending_.push_back(a);
        return;
    }
    // Kept in creation order, whatever order they were switched on in.
    auto at = std::upper_bound(animators_.begin(), animators_.end(), a,
                               [](Animator* x, Animator* y) { return x->serial() < y->serial(); });
    animators_.insert(at, a);
}

void AnimSystem::remove(Animator* a) {
    // During a pass the entry is only nulled, so the loop's index stays right. The queue is
    // searched as well, for an animator switched on and off again within the same pass is found
    // only there.
    std::replace(animators_.begin(), animators_.end(), a, static_cast<Animator*>(nullptr));
    std::replace(pending_.begin(), pending_.end(), a, static_cast<Animator*>(nullptr));
    if (!advancing_) animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

void AnimSystem::advance(double dt) {
    advancing_ = true;
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (!a || !a->live()) continue;
        a->advance(static_cast<float>(dt));
        // Written after the transitions, so a state entered in this step shows its first pose in
        // the same frame.
        a->writeProperties();
    }
    // Must be lowered before the queue is emptied, or add would append to pending_ while it is
    // being walked.
    advancing_ = false;
    // The nulls have to go before add runs, because its search calls serial() on the entries.
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    for (Animator* a : pending_)
        if (a) add(a);
    pending_.clear();
}

// The controller is bound through its setter, since storing the pointer alone would neither size
// the trigger flags nor enter the default state; speed needs no such step.
ENG_COMPONENT(Animator, property("controller", &Animator::controller, &Animator::setController),
              field("speed", &Animator::speed))

}  // namespace eng
