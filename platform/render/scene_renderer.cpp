/*
 * Walks the engine's active objects, turns their enabled drawable components into a list of draw
 * commands for one frame, and can draw that list at once. Components are first collected with
 * their sort keys, then a camera is chosen, and only then are commands added, so the order of
 * adding is the order of painting. The scratch vectors and the list in renderScene are static and
 * reused between frames, so two gathers must not run at the same time.
 */
#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/banner.h"
#include "platform/assets/assets.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/image.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/target.h"
#include "platform/scene/engine.h"

namespace eng {

namespace {

// Borrows the component and copies its sort keys, so the pointer is good only within the gather
// that filled it.
struct Item {
    const Component* c;
    int order;
    float z;
    uint64_t serial;
};

Vec2 toScreen(const Camera& cam, Vec3 world) {
    Vec3 s = cam.worldToScreen(world);
    return {s.x, s.y};
}

// Pixels become world units, then screen pixels: at 150 px a unit, a 300 px picture at scale 1 is
// 2 units wide, or 200 px where a unit spans 100. A negative scale gives a negative size, which
// the target draws mirrored.
void drawPicture(DrawList& t, const Camera& cam, const Transform& tr, const Image& img, bool flipX, Color tint) {
    Vec3 pos = tr.position();
    Vec3 scale = tr.lossyScale();
    // Depth along the camera's own viewing axis, not the straight distance, so moving sideways
    // does not change the size.
    float dist = cam.orthographic ? 1.f : std::fabs((cam.transform().rotation().inverse() * (pos - cam.transform().position())).z);
    float ppu = cam.pixelsPerUnit(dist);
    Vec2 size{img.width / kPixelsPerUnit * scale.x * ppu, img.height / kPixelsPerUnit * scale.y * ppu};
    float angle = tr.eulerAngles().z - cam.transform().eulerAngles().z;
    t.picture(img, toScreen(cam, pos), size, angle, flipX, tint);
}

}  // namespace

void gatherScene(Engine& engine, const RenderTarget& target, DrawList& out) {
    out.clear();
    out.width = target.width();
    out.height = target.height();
    out.scene = engine.sceneLoadCount();
    engine.setScreenSize(out.width, out.height);
    static std::vector<Item> world, ui;
    world.clear();
    ui.clear();
    // On a new scene's first frame, what it draws: those textures stay, the rest go before it
    // makes its own.
    std::vector<const Image*>& drawing = out.drawing;
    // Gathering leaves the target's scene number alone; setScene moves it on.
    const bool newScene = target.scene() != engine.sceneLoadCount();
    for (auto& o : engine.objects()) {
        if (!o->inScene() || !o->activeInHierarchy()) continue;
        for (auto& comp : o->components()) {
            if (!comp->enabled()) continue;
            if (auto* sr = dynamic_cast<const SpriteRenderer*>(comp.get())) {
                // The drawing loop dereferences sprite() unchecked, so components without a
                // picture must be dropped here.
                if (!sr->sprite()) continue;
                world.push_back({sr, sr->sortingOrder, o->transform().position().z, sr->serial()});
                if (newScene) drawing.push_back(sr->sprite());
            } else if (auto* lr = dynamic_cast<const LineRenderer*>(comp.get())) {
                if (lr->points.size() >= 2) world.push_back({lr, lr->sortingOrder, o->transform().position().z, lr->serial()});
            } else if (auto* im = dynamic_cast<const UIImage*>(comp.get())) {
                if (!im->sprite()) continue;
                // Order and z stay 0 because interface images are sorted by serial alone.
                ui.push_back({im, 0, 0, im->serial()});
                if (newScene) drawing.push_back(im->sprite());
            }
        }
    }
    // The house banner belongs to no object, so the walk above misses it, and setScene could drop
    // its texture.
    if (const BannerClient& b = engine.banner(); newScene && b.created() && b.shown() && b.houseImage())
        drawing.push_back(b.houseImage());

    Camera* cam = Camera::main();
    if (!cam) {
        // With no main camera, the first enabled one on an active object serves.
        for (auto& o : engine.objects())
            if (o->inScene() && o->activeInHierarchy())
                if (auto* c = o->getComponent<Camera>(); c && c->enabled()) {
                    cam = c;
                    break;
                }
    }
    // Without a camera the list keeps its size and scene number but gets no commands, not even the
    // banner.
    if (!cam) return;
    out.background = cam->backgroundColor;
    const Vec3 at = cam->transform().position();
    const Quat turn = cam->transform().rotation();
    out.view = {at.x, at.y, at.z, turn.x, turn.y, turn.z, turn.w, cam->pixelsPerUnit(10)};

    // Sorting order, then far before near (the camera looks along +z), then creation order.
    std::sort(world.begin(), world.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        // std::sort is not stable; without this tie-break, equal items could swap places between
        // frames.
        return a.serial < b.serial;
    });
    std::sort(ui.begin(), ui.end(), [](const Item& a, const Item& b) { return a.serial < b.serial; });

    static std::vector<Vec2> pts;
    for (const Item& it : world) {
        if (auto* sr = dynamic_cast<const SpriteRenderer*>(it.c)) {
            drawPicture(out, *cam, sr->transform(), *sr->sprite(), sr->flipX, sr->color);
        } else if (auto* lr = dynamic_cast<const LineRenderer*>(it.c)) {
            pts.clear();
            for (Vec3 p : lr->points) pts.push_back(toScreen(*cam, lr->useWorldSpace ? p : lr->transform().transformPoint(p)));
            // Line width uses the scale at distance 10, whatever the line's own depth.
            out.line(pts, lr->width * cam->pixelsPerUnit(10), lr->color);
        }
    }
    for (const Item& it : ui) {
        // A static cast is enough, as only UIImage components are put in this vector.
        auto* im = static_cast<const UIImage*>(it.c);
        drawPicture(out, *cam, im->transform(), *im->sprite(), false, im->color);
    }

    // The banner stand-in: a house banner of the standard size at the top right (the picture
    // named by "houseBanner" in config/ads.json, else a plain panel).
    BannerClient& banner = engine.banner();
    if (banner.created() && banner.shown()) {
        float W = static_cast<float>(out.width), H = static_cast<float>(out.height);
        // The same rectangle as BannerClient::screenRect, which the games keep their toys out of.
        float dp = BannerClient::pixelsPerDp(W, H);
        float w = BannerClient::kWidthDp * dp, h = BannerClient::kHeightDp * dp;
        if (!banner.houseLookedUp()) {
            const auto& cfg = engine.assets().config("ads");
            const Image* img = nullptr;
            if (cfg.is_object() && cfg.contains("houseBanner") && cfg["houseBanner"].is_string())
                img = engine.assets().sprite(cfg["houseBanner"].get<std::string>());
            // Null is handed over too when the config names no picture, and the panel below is
            // drawn instead.
            banner.setHouseImage(img);
        }
        if (const Image* house = banner.houseImage()) {
            // Positions are y up and pictures are placed by their centre, hence half a banner in
            // from the corner.
            out.picture(*house, {W - w * 0.5f, H - h * 0.5f}, {w, h}, 0, false, Color::white());
        } else {
            out.roundedRect({W - w, H - h}, {W, H}, 6 * dp, Color::rgba8(255, 246, 216));
            out.roundedRect({W - w + 3 * dp, H - h + 3 * dp}, {W - 3 * dp, H - 3 * dp}, 5 * dp,
                             Color::rgba8(143, 211, 255));
        }
    }
}

void renderScene(Engine& engine, RenderTarget& target) {
    static DrawList list;
    gatherScene(engine, target, list);
    list.drawOn(target);
}

}  // namespace eng
