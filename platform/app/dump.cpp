/*
 * Builds a JSON snapshot of the running game: first the engine's own state (scene, frame, time,
 * settings, log, banner), then one entry for each object in the scene. For an object the transform
 * and identity come first, and then one pass over its components adds a section for the kinds it
 * knows. Physics components are left to dumpPhysics, which gets both the object's entry and its
 * collider list. Sections that do not apply are left out, so a reader must test for a key before
 * using it.
 */
#include "platform/app/dump.h"

#include "platform/ads/banner.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip.h"
#include "platform/physics/physics.h"
#include "platform/render/image.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/settings/settings.h"

namespace eng {

using ojson = nlohmann::ordered_json;

namespace {
ojson vec3(Vec3 v) { return ojson::array({v.x, v.y, v.z}); }
ojson color(Color c) { return ojson::array({c.r, c.g, c.b, c.a}); }
// A component without a picture gives JSON null, so the key is still present and differs from an
// object that has no such component at all.
ojson imagePath(const Image* i) { return i ? ojson(i->path) : ojson(nullptr); }
}  // namespace

ojson dumpState(Engine& engine) {
    ojson d;
    d["scene"] = engine.activeSceneName();
    d["frame"] = engine.frameCount();
    d["time"] = engine.time();
    ojson settings = ojson::object();
    // The keys come sorted and unique: append them, since an ordered object's lookup by key is
    // linear and a store of many keys would take minutes.
    auto& pairs = static_cast<ojson::object_t::Container&>(*settings.get_ptr<ojson::object_t*>());
    for (auto& [k, v] : engine.settings().all()) pairs.emplace_back(k, v);
    d["settings"] = settings;
    ojson log = ojson::array();
    for (auto& l : engine.log().lines()) log.push_back(l);
    d["log"] = log;
    BannerClient& b = engine.banner();
    ojson calls = ojson::array();
    for (auto& c : b.calls()) calls.push_back(c);
    d["banner"] = {{"created", b.created()}, {"shown", b.shown()}, {"calls", calls}};

    ojson objects = ojson::array();
    for (auto& o : engine.objects()) {
        // Objects held by the engine but outside the scene are skipped, so the list can be shorter
        // than engine.objects().
        if (!o->inScene()) continue;
        const Transform& t = o->transform();
        ojson e;
        e["name"] = o->name();
        e["path"] = o->path();
        e["active"] = o->activeInHierarchy();
        e["tag"] = o->tag();
        e["layer"] = o->layer();
        e["position"] = vec3(t.position());
        e["local_position"] = vec3(t.localPosition());
        // Only the angle about z is written, as a plain number, while position and scale keep
        // three values.
        e["rotation"] = t.eulerAngles().z;
        e["scale"] = vec3(t.localScale());
        // The parent is given by name alone, which several objects may share; the entry's own
        // "path" tells which one it is.
        e["parent"] = t.parent() ? ojson(t.parent()->gameObject().name()) : ojson(nullptr);
        ojson behaviours = ojson::array();
        ojson colliders = ojson::array();
        for (auto& c : o->components()) {
            if (dynamic_cast<const Behaviour*>(c.get())) behaviours.push_back(c->classInfo().name);
            // The contains test makes the first component of a kind win: of two SpriteRenderers on
            // one object, only the first is described. The sections below follow the same rule.
            if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get()); sr && !e.contains("sprite"))
                e["sprite"] = {{"image", imagePath(sr->sprite())}, {"color", color(sr->color)}, {"order", sr->sortingOrder},
                               {"visible", sr->visible()}, {"flip_x", sr->flipX}};
            if (auto* ui = dynamic_cast<const UIImage*>(c.get()); ui && !e.contains("ui_image"))
                e["ui_image"] = {{"image", imagePath(ui->sprite())}};
            if (auto* an = dynamic_cast<const Animator*>(c.get()); an && !e.contains("animator"))
                e["animator"] = {{"state", an->currentStateName()}, {"speed", an->speed}, {"enabled", an->enabled()}};
            if (auto* as = dynamic_cast<const AudioSource*>(c.get()); as && !e.contains("sound"))
                e["sound"] = {{"clip", as->clip() ? ojson(as->clip()->path) : ojson(nullptr)}, {"playing", as->isPlaying()},
                              {"volume", as->volume()}, {"loop", as->loop()}};
            if (auto* lr = dynamic_cast<const LineRenderer*>(c.get()); lr && !e.contains("line")) {
                ojson pts = ojson::array();
                for (Vec3 p : lr->points) pts.push_back(vec3(p));
                e["line"] = {{"points", pts}};
            }
            // Called for each component whatever its type; it may write into the entry or add to
            // the collider list.
            dumpPhysics(*c, e, colliders);
        }
        e["behaviours"] = behaviours;
        // Unlike "behaviours", which is written even when empty, this key appears only when there
        // is a collider to show.
        if (!colliders.empty()) e["colliders"] = colliders;
        objects.push_back(std::move(e));
    }
    d["objects"] = objects;
    return d;
}

}  // namespace eng
