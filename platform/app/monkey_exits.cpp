/*
 * Decides whether a press or a point belongs to something that leaves the scene. Game code first
 * registers class names in one shared list, and leadsAway() tests a single object against its tag
 * and that list. The scene-wide search and the press test both rest on that answer, while
 * underExit() takes exits already gathered and checks only their shapes and the banner.
 */
#include "platform/app/monkey_exits.h"

#include <algorithm>

#include "platform/ads/banner.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace eng {

namespace {
// Built on the first call, so static initialisers in other source files can register in whatever
// order they run.
std::vector<std::string>& exitClasses() {
    static std::vector<std::string> classes;
    return classes;
}
}  // namespace

bool addSceneExits(const std::vector<std::string>& behaviourClasses) {
    for (const std::string& c : behaviourClasses)
        if (std::find(exitClasses().begin(), exitClasses().end(), c) == exitClasses().end())
            exitClasses().push_back(c);
    return true;
}

bool leadsAway(const GameObject& g) {
    if (g.tag() == "Back") return true;
    // Names are compared whole, so a class counts only if its own name was registered.
    const std::vector<std::string>& classes = exitClasses();
    for (const auto& c : g.components())
        if (c->asBehaviour() && std::find(classes.begin(), classes.end(), c->classInfo().name) != classes.end())
            return true;
    return false;
}

std::vector<const GameObject*> sceneExits(const Engine& e) {
    std::vector<const GameObject*> out;
    for (const auto& o : e.objects())
        if (!o->markedForDestroy() && o->activeInHierarchy() && leadsAway(*o)) out.push_back(o.get());
    return out;
}

bool pressLeadsAway(Engine& e, Vec2 screen) {
    // A finger at x = -30 is tested at x = 0.
    screen.x = std::clamp(screen.x, 0.f, static_cast<float>(e.screenWidth()));
    screen.y = std::clamp(screen.y, 0.f, static_cast<float>(e.screenHeight()));
    const GameObject* g = e.physics().pick(Input::screenToWorld(screen));
    return g && leadsAway(*g);
}

bool underExit(Engine& e, Vec2 world, const std::vector<const GameObject*>& exits) {
    for (const GameObject* g : exits)
        for (const auto& c : g->components()) {
            // A component that is not live covers nothing, though leadsAway() would still count
            // it.
            if (!c->live()) continue;
            if (auto* col = dynamic_cast<const Collider2D*>(c.get()); col && col->overlapPoint(world)) return true;
            if (auto* ui = dynamic_cast<const UIImage*>(c.get()); ui && ui->sprite() && ui->bounds().contains(world))
                return true;
            if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get()); sr && sr->sprite() && sr->bounds().contains(world))
                return true;
        }
    Camera* cam = Camera::main();
    if (!cam || !e.banner().created() || !e.banner().shown()) return false;
    // The banner's rectangle is in screen pixels, so the world point is projected before
    // comparing; points on the edges count as inside.
    const Vec3 s = cam->worldToScreen({world.x, world.y, 0});
    const BannerClient::ScreenRect r =
        BannerClient::screenRect(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()));
    return s.x >= r.x0 && s.x <= r.x1 && s.y >= r.y0 && s.y <= r.y1;
}

}  // namespace eng
