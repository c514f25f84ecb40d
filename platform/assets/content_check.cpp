// `--check`: every scene, template and state machine of the content folder read for errors,
// the checks the game registers (config files, the scenes its buttons lead to), and the
// warnings about what loads but is most likely a slip.
#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/anim/animator.h"
#include "platform/assets/assets.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// Every NAME.EXT below the folder, whatever it is (a FIFO, a dangling link, a link loop): the
// reader of each says what is wrong with it. Error codes throughout, and links to folders are
// not followed, so a link loop ends nothing but its own entry.
std::vector<std::string> namesIn(const std::string& dir, const char* ext) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    const fs::path top(dir);
    fs::recursive_directory_iterator it(top, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code kindError;
        if (it->path().extension() != ext || it->is_directory(kindError)) continue;
        fs::path rel = it->path().lexically_relative(top);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

std::vector<std::string> Assets::sceneNames() const { return namesIn((fs::path(folder_) / "scenes").string(), ".json"); }

namespace {
std::vector<Assets::ContentCheck>& contentChecks() {
    static std::vector<Assets::ContentCheck> checks;
    return checks;
}
}  // namespace

void Assets::addContentCheck(ContentCheck check) { contentChecks().push_back(std::move(check)); }

bool Assets::addSceneLinks(std::string where, std::vector<std::string> scenes) {
    addContentCheck([where = std::move(where), scenes = std::move(scenes)](Assets& a, std::vector<std::string>& errors) {
        auto known = a.sceneNames();
        for (auto& s : scenes)
            if (!std::binary_search(known.begin(), known.end(), s))
                errors.push_back(where + ": leads to scene \"" + s + "\", which is not in " +
                                 (fs::path(a.folder()) / "scenes").string());
    });
    return true;
}


std::vector<std::string> Assets::checkAll() {
    std::vector<std::string> errors;
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) {
        errors.push_back(folder_ + ": no content folder here");
        return errors;
    }
    for (auto& n : namesIn((fs::path(folder_) / "anim").string(), ".json")) animController(n, errors);
    for (auto& n : namesIn((fs::path(folder_) / "templates").string(), ".json")) templatePrototype(n, errors);
    auto scenes = sceneNames();
    // A folder with no scene is no game: a check over it must not pass for looking at nothing.
    if (scenes.empty()) errors.push_back((fs::path(folder_) / "scenes").string() + ": no scene here");
    for (auto& n : scenes)
        if (const ScenePrototype* proto = scene(n, errors)) checkValues(*proto, errors);
    for (auto& check : contentChecks()) check(*this, errors);
    // A template can be reached from many scenes; say each fault once.
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (auto& e : errors)
        if (seen.insert(e).second) unique.push_back(e);
    return unique;
}

std::vector<std::string> Assets::checkWarnings() {
    std::vector<std::string> out;
    for (auto& n : sceneNames()) {
        std::vector<std::string> ignored;  // errors are checkAll's
        const ScenePrototype* proto = scene(n, ignored);
        if (!proto) continue;
        bool camera = false;
        for (auto& go : proto->all) {
            auto warn = [&](const std::string& what) { out.push_back(proto->file + ": object \"" + go->path() + "\": " + what); };
            for (auto& c : go->components()) {
                if (dynamic_cast<const Camera*>(c.get())) camera = true;
                if (auto* box = dynamic_cast<const BoxCollider2D*>(c.get()); box && (box->size().x <= 0 || box->size().y <= 0))
                    warn("BoxCollider2D of size " + std::to_string(box->size().x) + " x " + std::to_string(box->size().y));
                if (auto* circle = dynamic_cast<const CircleCollider2D*>(c.get()); circle && circle->radius() <= 0)
                    warn("CircleCollider2D of radius " + std::to_string(circle->radius()));
                if (auto* poly = dynamic_cast<const PolygonCollider2D*>(c.get())) {
                    std::vector<Vec2> distinct;
                    for (Vec2 p : poly->points())
                        if (std::none_of(distinct.begin(), distinct.end(), [&](Vec2 q) { return q.x == p.x && q.y == p.y; }))
                            distinct.push_back(p);
                    if (distinct.size() < 3)
                        warn("PolygonCollider2D with " + std::to_string(distinct.size()) + " distinct points (3 make a shape)");
                }
                if (auto* anim = dynamic_cast<const Animator*>(c.get()); anim && anim->controller()) {
                    std::set<std::string> missing;
                    for (auto& st : anim->controller()->states)
                        for (auto& t : st.tracks)
                            if (!t.path.empty() && !go->transform().find(t.path)) missing.insert(t.path);
                    for (auto& m : missing)
                        warn("state machine \"" + anim->controller()->path + "\" animates \"" + m + "\", which is not below it");
                }
            }
        }
        if (!camera) out.push_back(proto->file + ": no Camera in the scene");
    }
    return out;
}

}  // namespace eng
