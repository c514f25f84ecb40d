// The scenes the one on leads to, read in frames with time to spare, so that a tap into one
// costs its objects and pictures but not the reading of its file.
#include <algorithm>

#include "platform/assets/assets.h"
#include "platform/scene/engine.h"

namespace eng {

namespace {
std::vector<Assets::LinksFrom>& linkSources() {
    static std::vector<Assets::LinksFrom> sources;
    return sources;
}
}  // namespace

bool Assets::addLinksFrom(LinksFrom links) {
    linkSources().push_back(std::move(links));
    return true;
}

std::vector<std::string> Assets::linksFrom(const std::string& scene) {
    std::vector<std::string> out;
    for (const LinksFrom& source : linkSources())
        for (std::string& s : source(scene))
            if (s != scene && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
    return out;
}

bool Assets::readAheadStep() {
    const std::string& on = engine_.activeSceneName();
    if (on != aheadFrom_) {
        aheadFrom_ = on;
        ahead_ = linksFrom(on);
        std::reverse(ahead_.begin(), ahead_.end());
    }
    while (!ahead_.empty()) {
        const std::string name = std::move(ahead_.back());
        ahead_.pop_back();
        if (sceneRead(name)) continue;
#ifdef __EMSCRIPTEN__
        // Not here yet: read when it is loaded, after its pack (reading it now would keep
        // "missing" for it).
        if (!sceneArrived(name)) continue;
#endif
        std::vector<const AudioClip*> held;
        for (auto& [path, slot] : clips_)
            if (slot.value && slot.value->frames() > 0) held.push_back(slot.value.get());
        std::vector<std::string> errors;  // kept with the scene; reported if it is loaded
        const ScenePrototype* read = scene(name, errors);
        if (!read) return true;
        // Only the sounds this reading brought in go again.
        std::vector<const AudioClip*> brought;
        for (const AudioClip* c : sceneClips(*read))
            if (std::find(held.begin(), held.end(), c) == held.end()) brought.push_back(c);
        if (!brought.empty()) letGoAllBut({}, brought);
        return true;
    }
    return false;
}

}  // namespace eng
