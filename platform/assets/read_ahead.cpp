// The scenes the one on leads to, read in frames with time to spare, so that a tap into one
// costs its objects and textures but not the reading of its file nor, within a bound, the
// decoding of its pictures.
#include <algorithm>

#include "platform/assets/assets.h"
#include "platform/render/image.h"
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
#ifdef __EMSCRIPTEN__
    // The page brings the packs in an order of its own; asking whether a scene's is in sends for
    // it out of turn, and counts as the game waiting for it.
    return false;
#else
    const std::string& on = engine_.activeSceneName();
    if (on != aheadFrom_) {
        aheadFrom_ = on;
        ahead_ = linksFrom(on);
        std::reverse(ahead_.begin(), ahead_.end());
        aheadPainted_ = ahead_;
    }
    while (!ahead_.empty()) {
        const std::string name = std::move(ahead_.back());
        ahead_.pop_back();
        if (sceneRead(name)) continue;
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
    while (!aheadPainted_.empty()) {
        const std::string name = std::move(aheadPainted_.back());
        aheadPainted_.pop_back();
        if (decodePicturesAhead(name)) return true;
    }
    return false;
#endif
}

bool Assets::decodePicturesAhead(const std::string& name) {
    auto it = scenes_.find(name);
    auto on = scenes_.find(aheadFrom_);
    if (it == scenes_.end() || !it->second.value) return false;
    // A picture drawn since it was decoded ahead (the scene on showed it) is its texture's now.
    for (auto p = aheadPictures_.begin(); p != aheadPictures_.end();)
        if ((*p)->ahead) {
            ++p;
        } else {
            aheadBytes_ -= static_cast<std::size_t>((*p)->width) * static_cast<std::size_t>((*p)->height) * 4;
            p = aheadPictures_.erase(p);
        }
    // Those of the scene on are held by its textures already.
    std::vector<const Image*> shown;
    if (on != scenes_.end() && on->second.value) shown = sceneSprites(*on->second.value);
    bool any = false;
    for (const Image* img : sceneSprites(*it->second.value)) {
        if (!img->rgba.empty() || img->ahead || img->file.empty()) continue;
        if (std::find(shown.begin(), shown.end(), img) != shown.end()) continue;
        const std::size_t size = static_cast<std::size_t>(img->width) * static_cast<std::size_t>(img->height) * 4;
        if (aheadBytes_ + size > kAheadPictureBytes) continue;
        decodeAhead(*img);
        if (!img->ahead) continue;
        aheadBytes_ += size;
        aheadPictures_.push_back(img);
        any = true;
    }
    return any;
}

void Assets::keepPicturesFor(const ScenePrototype& scene) {
    enteredAt_ = engine_.frameCount();
    aheadFrom_.clear();  // its links are looked at afresh, even for the same scene again
    if (aheadPictures_.empty() && enteringPictures_.empty()) return;
    const auto named = sceneSprites(scene);
    std::vector<const Image*> kept;
    for (const auto* list : {&aheadPictures_, &enteringPictures_})
        for (const Image* img : *list) {
            if (std::find(named.begin(), named.end(), img) != named.end()) kept.push_back(img);
            else dropDecodedAhead(*img);
        }
    enteringPictures_ = std::move(kept);
    aheadPictures_.clear();
    aheadBytes_ = 0;
}

void Assets::letGoPicturesNotDrawn() {
    if (enteringPictures_.empty() || engine_.frameCount() < enteredAt_ + kAheadKeptFrames) return;
    // A picture drawn has given its decode to its texture; the others' pixels go now.
    for (const Image* img : enteringPictures_) dropDecodedAhead(*img);
    enteringPictures_.clear();
}

}  // namespace eng
