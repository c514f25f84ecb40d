// The game's side of the side-by-side benchmark: every scene of the content in turn, through the
// engine's public paths, timed as a player's device would run it, and what the bare reference
// programs need to do the same work without the engine:
//   NAME.sprites  the pictures a frame of the scene shows, at their on-screen sizes;
//   NAME.bodies   the bodies of its physics world, as they are before the timed steps.
// One line a scene on standard output (after a first line "screen WxH"; --size, default 1280x720):
//   scene NAME load MS first MS change MS next MS ahead 0|1 frame MS rendered MS drawn N moved 0|1
//         redrawn SHARE whole MS step MS steps N sprites N bodies N
// Each scene is entered as a tap enters it, from a scene whose buttons lead to it (the one that
// leads to the most scenes: the menu for a room, a room for its games), after that scene's rest,
// in which a window reads ahead the scenes it leads to (the splash, which nothing leads to, as at
// start-up): a request, then the frame at whose end the load happens (load), that frame drawn
// and presented, its pictures decoded and their textures made (first), the two together (change:
// from the start of the frame to the new scene on screen), then the next frame, where the scene's
// start hooks run, drawn and presented (next); ahead: the scene's file was read before the tap.
// Frame, rendered, whole and step are medians over the frames and steps of this run; rendered is
// a frame as a window draws it, only where it changed, over the frames it drew of the scene's own
// motion, or with a toy moved (moved 1) if it is at rest; redrawn is the mean share of the screen
// those frames drew; whole is a frame drawn whole. --cold enters every scene straight from the
// one before, in name order, as the engine did before reading ahead: nothing read ahead, sounds
// read during the load.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <box2d/box2d.h>

#include "platform/ads/banner.h"
#include "platform/app/memory.h"
#include "platform/assets/assets.h"
#include "platform/physics/physics.h"
#include "platform/physics/world_impl.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/screen_update.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/target.h"
#include "platform/scene/engine.h"

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The camera the renderer draws through: "Main Camera", else the first live one.
const Camera* drawingCamera(Engine& e) {
    if (Camera* c = Camera::main()) return c;
    for (auto& o : e.objects())
        if (o->inScene() && o->activeInHierarchy())
            if (auto* c = o->getComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

// The toys of a scene at rest to move while the frame is timed, as a finger dragging one would:
// pictures carrying no camera, drawn whole on the screen, nearest first; those between a
// four-hundredth and a sixteenth of the screen before the others, those on physics bodies last.
std::vector<Transform*> toysToMove(Engine& e, int width, int height) {
    const Camera* cam = drawingCamera(e);
    if (!cam) return {};
    const float screen = static_cast<float>(width) * static_cast<float>(height);
    struct Toy {
        bool free, fits;
        int order;
        uint64_t serial;
        Transform* t;
    };
    std::vector<Toy> toys;
    for (auto& o : e.objects()) {
        if (!o->inScene() || !o->activeInHierarchy()) continue;
        if (&cam->transform() == &o->transform() || cam->transform().isChildOf(&o->transform())) continue;
        auto* sr = o->getComponent<SpriteRenderer>();
        if (!sr || !sr->enabled() || !sr->sprite() || !(sr->color.a > 0)) continue;
        const Vec3 scale = o->transform().lossyScale(), at = cam->worldToScreen(o->transform().position());
        const float ppu = cam->pixelsPerUnit() / kPixelsPerUnit;
        const float w = std::fabs(sr->sprite()->width * scale.x * ppu), h = std::fabs(sr->sprite()->height * scale.y * ppu);
        if (w * h > screen / 4) continue;
        if (at.x - w / 2 < 0 || at.x + w / 2 > static_cast<float>(width) || at.y - h / 2 < 0 || at.y + h / 2 > static_cast<float>(height))
            continue;
        toys.push_back({o->getComponent<Rigidbody2D>() == nullptr, w * h >= screen / 400 && w * h <= screen / 16, sr->sortingOrder, sr->serial(), &o->transform()});
    }
    std::sort(toys.begin(), toys.end(), [](const Toy& a, const Toy& b) {
        if (a.free != b.free) return a.free;
        if (a.fits != b.fits) return a.fits;
        if (a.order != b.order) return a.order > b.order;
        return a.serial > b.serial;
    });
    std::vector<Transform*> out;
    for (const Toy& t : toys) out.push_back(t.t);
    return out;
}

struct Shown {
    int order;
    float z;
    uint64_t serial;
    const Image* img;
    const Transform* t;
    bool flipX;
    Color tint;
    bool ui;
    Vec2 size;  // world units before the object's scale
};

struct SpriteWriter {
    std::FILE* f;
    const std::string& assetDir;
    int width, height;
    int written = 0;

    // A picture centred at `c` (engine pixels, y up), `size` pixels (negative: mirrored), turned
    // counter-clockwise by `angle`; written in SDL's terms, only if some of it is on the screen.
    void put(const Image& img, Vec2 c, Vec2 size, float angle, bool flipX, Color tint) {
        const float w = std::fabs(size.x), h = std::fabs(size.y);
        if (!(w > 0) || !(h > 0) || !(tint.a > 0)) return;
        const float a = angle * kDeg2Rad;
        const float ex = 0.5f * (std::fabs(std::cos(a)) * w + std::fabs(std::sin(a)) * h);
        const float ey = 0.5f * (std::fabs(std::sin(a)) * w + std::fabs(std::cos(a)) * h);
        if (c.x + ex < 0 || c.x - ex > static_cast<float>(width) || c.y + ey < 0 || c.y - ey > static_cast<float>(height))
            return;
        const std::string file = (fs::absolute(assetDir) / (img.path + ".png")).lexically_normal().string();
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            std::fprintf(stderr, "warning: no picture file %s for \"%s\"; left out of the list\n", file.c_str(),
                         img.path.c_str());
            return;
        }
        const int flip = ((flipX != (size.x < 0)) ? 1 : 0) | (size.y < 0 ? 2 : 0);
        auto c8 = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        std::fprintf(f, "sprite %.3f %.3f %.3f %.3f %.4f %d %d %d %d %d %s\n", c.x - w * 0.5f,
                     static_cast<float>(height) - c.y - h * 0.5f, w, h, -angle, flip, c8(tint.r), c8(tint.g),
                     c8(tint.b), c8(tint.a), file.c_str());
        ++written;
    }
};

// An interface picture's size in world units before its object's scale, from its world box as
// the engine reports it (the box of the turned picture), so that it follows however the engine
// sizes pictures; at 45 degrees the box cannot tell, and the picture's pixels at 150 a unit do.
Vec2 uiSize(const UIImage& im) {
    const Transform& t = im.transform();
    const Vec3 s = t.lossyScale();
    const Bounds b = im.bounds();
    const float a = angleOf(t), c = std::fabs(std::cos(a)), n = std::fabs(std::sin(a));
    const float det = c * c - n * n;
    if (std::fabs(det) < 0.2f || std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f)
        return {im.sprite()->width / kPixelsPerUnit, im.sprite()->height / kPixelsPerUnit};
    const float hx = (c * b.extents.x - n * b.extents.y) / det, hy = (c * b.extents.y - n * b.extents.x) / det;
    return {2 * hx / std::fabs(s.x), 2 * hy / std::fabs(s.y)};
}

// The sprites and interface pictures the frame shows, in drawing order, and the banner.
int writeSprites(Engine& e, const std::string& file, int width, int height) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "error: cannot write %s\n", file.c_str());
        std::exit(1);
    }
    std::fprintf(f, "# one frame of \"%s\": sprite X Y W H ANGLE FLIP R G B A FILE (SDL pixels, y down)\n",
                 e.activeSceneName().c_str());
    std::fprintf(f, "size %d %d\n", width, height);
    SpriteWriter out{f, e.options().assetDir, width, height};
    const Camera* cam = drawingCamera(e);
    if (!cam) {
        std::fprintf(f, "clear 0 0 0\n");
        std::fclose(f);
        return 0;
    }
    const Color bg = cam->backgroundColor;
    std::fprintf(f, "clear %d %d %d\n", static_cast<int>(std::lround(bg.r * 255)), static_cast<int>(std::lround(bg.g * 255)),
                 static_cast<int>(std::lround(bg.b * 255)));
    std::vector<Shown> shown;
    for (auto& o : e.objects()) {
        if (!o->inScene() || !o->activeInHierarchy()) continue;
        for (auto& comp : o->components()) {
            if (!comp->enabled()) continue;
            const float z = o->transform().position().z;
            if (auto* sr = dynamic_cast<const SpriteRenderer*>(comp.get()); sr && sr->sprite())
                shown.push_back({sr->sortingOrder, z, sr->serial(), sr->sprite(), &sr->transform(), sr->flipX, sr->color,
                                 false, sr->localSize()});
            else if (auto* im = dynamic_cast<const UIImage*>(comp.get()); im && im->sprite())
                shown.push_back({0, 0, im->serial(), im->sprite(), &im->transform(), false, im->color, true, uiSize(*im)});
        }
    }
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        if (a.ui != b.ui) return b.ui;
        if (a.ui) return a.serial < b.serial;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });
    const Transform& ct = cam->transform();
    for (const Shown& s : shown) {
        const Vec3 pos = s.t->position();
        const Vec3 scale = s.t->lossyScale();
        const float dist = cam->orthographic ? 1.f : std::fabs((ct.rotation().inverse() * (pos - ct.position())).z);
        const float ppu = cam->pixelsPerUnit(dist);
        const Vec3 sc = cam->worldToScreen(pos);
        out.put(*s.img, {sc.x, sc.y}, {s.size.x * scale.x * ppu, s.size.y * scale.y * ppu},
                s.t->eulerAngles().z - ct.eulerAngles().z, s.flipX, s.tint);
    }
    BannerClient& banner = e.banner();
    if (banner.created() && banner.shown() && banner.houseImage()) {
        const float W = static_cast<float>(width), H = static_cast<float>(height);
        const float dp = BannerClient::pixelsPerDp(W, H);
        const float w = BannerClient::kWidthDp * dp, h = BannerClient::kHeightDp * dp;
        out.put(*banner.houseImage(), {W - w * 0.5f, H - h * 0.5f}, {w, h}, 0, false, Color::white());
    }
    std::fclose(f);
    return out.written;
}

// Every body of the Box2D world with its fixtures, and the hinges between them.
int writeBodies(Engine& e, const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "error: cannot write %s\n", file.c_str());
        std::exit(1);
    }
    b2World& world = e.physics().impl().world;
    const b2Vec2 g = world.GetGravity();
    std::fprintf(f, "# the physics world of \"%s\"; see bench/bare/bare_box2d.cpp\n", e.activeSceneName().c_str());
    std::fprintf(f, "gravity %.9g %.9g\n", g.x, g.y);
    std::vector<const b2Body*> order;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) order.push_back(b);
    std::reverse(order.begin(), order.end());  // Box2D lists the newest first
    for (const b2Body* b : order) {
        const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
        std::fprintf(f, "body %d %.9g %.9g %.9g %.9g %.9g %.9g %d %.9g %.9g %.9g %d %d %.9g %.9g\n",
                     static_cast<int>(b->GetType()), p.x, p.y, b->GetAngle(), v.x, v.y, b->GetAngularVelocity(),
                     b->IsAwake() ? 1 : 0, b->GetGravityScale(), b->GetLinearDamping(), b->GetAngularDamping(),
                     b->IsFixedRotation() ? 1 : 0, b->IsBullet() ? 1 : 0, b->GetMass(), b->GetInertia());
        std::vector<const b2Fixture*> fixtures;
        for (const b2Fixture* x = b->GetFixtureList(); x; x = x->GetNext()) fixtures.push_back(x);
        std::reverse(fixtures.begin(), fixtures.end());
        for (const b2Fixture* x : fixtures) {
            std::fprintf(f, "fixture %d %.9g %.9g %.9g", x->IsSensor() ? 1 : 0, x->GetDensity(), x->GetFriction(),
                         x->GetRestitution());
            if (x->GetType() == b2Shape::e_circle) {
                auto* c = static_cast<const b2CircleShape*>(x->GetShape());
                std::fprintf(f, " circle %.9g %.9g %.9g\n", c->m_p.x, c->m_p.y, c->m_radius);
            } else {
                auto* s = static_cast<const b2PolygonShape*>(x->GetShape());
                std::fprintf(f, " polygon %d", s->m_count);
                for (int i = 0; i < s->m_count; ++i) std::fprintf(f, " %.9g %.9g", s->m_vertices[i].x, s->m_vertices[i].y);
                std::fprintf(f, "\n");
            }
        }
    }
    auto indexOf = [&](const b2Body* b) {
        return static_cast<int>(std::find(order.begin(), order.end(), b) - order.begin());
    };
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_revoluteJoint) continue;
        auto* r = static_cast<b2RevoluteJoint*>(j);
        const b2Vec2 a = r->GetLocalAnchorA(), b = r->GetLocalAnchorB();
        std::fprintf(f, "hinge %d %d %.9g %.9g %.9g %.9g %.9g %d %d %.9g %.9g %d %.9g %.9g\n", indexOf(r->GetBodyA()),
                     indexOf(r->GetBodyB()), a.x, a.y, b.x, b.y, r->GetReferenceAngle(), r->GetCollideConnected() ? 1 : 0,
                     r->IsMotorEnabled() ? 1 : 0, r->GetMotorSpeed(), r->GetMaxMotorTorque(), r->IsLimitEnabled() ? 1 : 0,
                     r->GetLowerLimit(), r->GetUpperLimit());
    }
    std::fclose(f);
    return static_cast<int>(order.size());
}

// The scene a tap into `name` comes from: of those whose buttons lead to it, the one that leads
// to the most; empty if none does.
std::string cameFrom(const std::string& name, const std::vector<std::string>& all) {
    std::string best;
    std::size_t most = 0;
    for (const std::string& s : all) {
        const auto links = Assets::linksFrom(s);
        if (std::find(links.begin(), links.end(), name) != links.end() && links.size() > most) {
            best = s;
            most = links.size();
        }
    }
    return best;
}

// A scene at rest in a window: each frame that presents nothing reads ahead one scene it leads
// to; then, as a tap comes a while after the screen is still, a quarter of a second of frames
// at 60 a second, in which the pictures decoding ahead on worker threads are done.
void rest(Engine& e, RenderTarget& target) {
    e.frame(1.0 / 60);
    renderScene(e, target);
    target.present();
    do e.frame(1.0 / 60);
    while (e.assets().readAheadStep());
    for (int i = 0; i < 15; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
        e.frame(1.0 / 60);
    }
}

int usage() {
    std::fprintf(stderr,
                 "usage: bench_tour --assets DIR --out DIR [--size WxH] [--frames N] [--rendered N] [--steps N]\n"
                 "                  [--cold] [--scene NAME]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    eng::setUpAllocator();
    std::string assets, out;
    int frames = 60, rendered = 30, steps = 100;
    int width = 1280, height = 720;
    std::vector<std::string> only;
    bool cold = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--cold") {
            cold = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        std::string v = argv[++i];
        if (a == "--assets") assets = v;
        else if (a == "--out") out = v;
        else if (a == "--frames") frames = std::max(1, std::atoi(v.c_str()));
        else if (a == "--rendered") rendered = std::max(1, std::atoi(v.c_str()));
        else if (a == "--steps") steps = std::max(1, std::atoi(v.c_str()));
        else if (a == "--scene") only.push_back(v);
        else if (a == "--size") {
            if (std::sscanf(v.c_str(), "%dx%d", &width, &height) != 2 || width < 64 || height < 64) return usage();
        } else return usage();
    }
    if (assets.empty() || out.empty()) return usage();
    std::error_code ec;
    fs::create_directories(out, ec);

    constexpr double kDt = 1.0 / 60;
    EngineOptions eo;
    eo.assetDir = assets;
    Engine e(eo);
    e.setScreenSize(width, height);
    e.assets().setSoundsReadOnEntry(!cold);  // as a window does
    auto target = RenderTarget::offscreen(width, height);
    if (!target) return 1;
    const std::vector<std::string> scenes = only.empty() ? e.assets().sceneNames() : only;
    if (scenes.empty()) {
        std::fprintf(stderr, "error: no scenes in %s\n", assets.c_str());
        return 1;
    }
    std::printf("screen %dx%d\n", target->width(), target->height());
    int failures = 0;
    const std::vector<std::string> all = e.assets().sceneNames();
    for (const std::string& name : scenes) {
        if (const std::string from = cold ? "" : cameFrom(name, all); !from.empty()) {
            if (e.activeSceneName() != from && !e.loadSceneNow(from)) {
                std::fprintf(stderr, "error: scene \"%s\" does not load\n", from.c_str());
                ++failures;
                continue;
            }
            rest(e, *target);
        }
        const int ahead = e.assets().sceneRead(name) ? 1 : 0;
        e.loadScene(name);
        auto t = Clock::now();
        e.frame(kDt);
        const double load = msSince(t);
        if (e.activeSceneName() != name) {
            std::fprintf(stderr, "error: scene \"%s\" does not load\n", name.c_str());
            ++failures;
            continue;
        }
        t = Clock::now();
        renderScene(e, *target);
        target->present();
        const double first = msSince(t);
        t = Clock::now();
        e.frame(kDt);
        renderScene(e, *target);
        target->present();
        const double next = msSince(t);
        std::vector<double> headless, drawn, stepped;
        for (int i = 0; i < frames; ++i) {
            t = Clock::now();
            e.frame(kDt);
            headless.push_back(msSince(t));
        }
        // As a window draws them: only the frames that change what it shows, each only where it
        // changed; a still frame is neither drawn nor timed. First the scene's own motion, after
        // the frames that draw its pictures for the first time and hold their sizes.
        ScreenUpdate update;
        auto settle = [&] {
            for (int i = 0; i < 3; ++i) {
                e.frame(kDt);
                if (update.draw(e, *target)) target->present();
            }
        };
        settle();
        double redrawn = 0;
        auto windowFrames = [&](Transform* toy) {
            const Vec3 rest = toy ? toy->localPosition() : Vec3{};
            const Camera* cam = drawingCamera(e);
            const float step = cam ? 6.f / cam->pixelsPerUnit() : 0.f;  // six pixels
            drawn.clear();
            redrawn = 0;
            for (int i = 0; i < rendered; ++i) {
                t = Clock::now();
                if (toy) toy->setLocalPosition(rest + Vec3{i % 2 ? 0.f : step, 0, 0});
                e.frame(kDt);
                const bool drew = update.draw(e, *target);
                if (drew) target->present();
                const double ms = msSince(t);
                if (!drew) continue;
                drawn.push_back(ms);
                double share = 1;
                if (!update.lastBoxes().empty()) {
                    share = 0;
                    for (const ScreenBox& b : update.lastBoxes()) share += static_cast<double>(b.area());
                    share /= static_cast<double>(width) * height;
                }
                redrawn += share;
            }
            if (toy) toy->setLocalPosition(rest);
        };
        windowFrames(nullptr);
        // A scene at rest draws next to nothing: then one of its toys is moved to and fro. If a
        // behaviour holds it in place, or the camera follows it, the scene is loaded afresh and
        // the next one moved.
        Transform* toy = nullptr;
        auto moving = [&] {
            return static_cast<int>(drawn.size()) * 2 >= rendered && redrawn < 0.99 * static_cast<double>(drawn.size());
        };
        for (std::size_t k = 0; k < 8 && static_cast<int>(drawn.size()) * 2 < rendered; ++k) {
            const std::vector<Transform*> toys = toysToMove(e, width, height);
            if (k >= toys.size()) break;
            windowFrames(toy = toys[k]);
            if (moving() || k + 1 >= std::min<std::size_t>(toys.size(), 8)) break;
            if (!e.loadSceneNow(name)) break;
            settle();
            drawn.clear();
        }
        // And each drawn whole, as a program drawing every frame does.
        std::vector<double> whole;
        for (int i = 0; i < rendered; ++i) {
            t = Clock::now();
            e.frame(kDt);
            renderScene(e, *target);
            target->present();
            whole.push_back(msSince(t));
        }
        const int sprites = writeSprites(e, out + "/" + name + ".sprites", width, height);
        const int bodies = writeBodies(e, out + "/" + name + ".bodies");
        // Whole fixed steps through the public path, each with its hooks and its events.
        const int before = e.physics().stepsTaken();
        for (int i = 0; i < steps; ++i) {
            t = Clock::now();
            e.physics().simulate(PhysicsWorld::kStep);
            stepped.push_back(msSince(t));
        }
        const int taken = e.physics().stepsTaken() - before;
        std::printf("scene %s load %.4f first %.4f change %.4f next %.4f ahead %d frame %.5f rendered %.4f drawn %d "
                    "moved %d redrawn %.4f whole %.4f step %.5f steps %d sprites %d bodies %d\n",
                    name.c_str(), load, first, load + first, next, ahead, median(headless), median(drawn),
                    static_cast<int>(drawn.size()), toy ? 1 : 0,
                    drawn.empty() ? 0.0 : redrawn / static_cast<double>(drawn.size()), median(whole),
                    median(stepped) * steps / std::max(taken, 1), taken, sprites, bodies);
        std::fflush(stdout);
    }
    return failures ? 1 : 0;
}
