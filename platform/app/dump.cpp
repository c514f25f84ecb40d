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

using nlohmann::json;

namespace {
json vec3(Vec3 v) { return json::array({v.x, v.y, v.z}); }
json color(Color c) { return json::array({c.r, c.g, c.b, c.a}); }
json imagePath(const Image* i) { return i ? json(i->path) : json(nullptr); }
}  // namespace

json dumpState(Engine& engine) {
    json d;
    d["scene"] = engine.activeSceneName();
    d["frame"] = engine.frameCount();
    d["time"] = engine.time();
    json settings = json::object();
    for (auto& [k, v] : engine.settings().all()) settings[k] = v;
    d["settings"] = settings;
    json log = json::array();
    for (auto& l : engine.log().lines()) log.push_back(l);
    d["log"] = log;
    BannerClient& b = engine.banner();
    json calls = json::array();
    for (auto& c : b.calls()) calls.push_back(c);
    d["banner"] = {{"created", b.created()}, {"shown", b.shown()}, {"calls", calls}};

    json objects = json::array();
    for (auto& o : engine.objects()) {
        if (!o->inScene()) continue;
        const Transform& t = o->transform();
        json e;
        e["name"] = o->name();
        e["path"] = o->path();
        e["active"] = o->activeInHierarchy();
        e["tag"] = o->tag();
        e["layer"] = o->layer();
        e["position"] = vec3(t.position());
        e["local_position"] = vec3(t.localPosition());
        e["rotation"] = t.eulerAngles().z;
        e["scale"] = vec3(t.localScale());
        e["parent"] = t.parent() ? json(t.parent()->gameObject().name()) : json(nullptr);
        json behaviours = json::array();
        json colliders = json::array();
        for (auto& c : o->components()) {
            if (dynamic_cast<const Behaviour*>(c.get())) behaviours.push_back(c->classInfo().name);
            if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get()); sr && !e.contains("sprite"))
                e["sprite"] = {{"image", imagePath(sr->sprite())}, {"color", color(sr->color)}, {"order", sr->sortingOrder},
                               {"visible", sr->visible()}, {"flip_x", sr->flipX}};
            if (auto* ui = dynamic_cast<const UIImage*>(c.get()); ui && !e.contains("ui_image"))
                e["ui_image"] = {{"image", imagePath(ui->sprite())}};
            if (auto* an = dynamic_cast<const Animator*>(c.get()); an && !e.contains("animator"))
                e["animator"] = {{"state", an->currentStateName()}, {"speed", an->speed}, {"enabled", an->enabled()}};
            if (auto* as = dynamic_cast<const AudioSource*>(c.get()); as && !e.contains("sound"))
                e["sound"] = {{"clip", as->clip() ? json(as->clip()->path) : json(nullptr)}, {"playing", as->isPlaying()},
                              {"volume", as->volume()}, {"loop", as->loop()}};
            if (auto* lr = dynamic_cast<const LineRenderer*>(c.get()); lr && !e.contains("line")) {
                json pts = json::array();
                for (Vec3 p : lr->points) pts.push_back(vec3(p));
                e["line"] = {{"points", pts}};
            }
            dumpPhysics(*c, e, colliders);
        }
        e["behaviours"] = behaviours;
        if (!colliders.empty()) e["colliders"] = colliders;
        objects.push_back(std::move(e));
    }
    d["objects"] = objects;
    return d;
}

}  // namespace eng
