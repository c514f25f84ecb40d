// Pictures by path: probed when first named, decoded when first drawn, or ahead on a worker
// thread while the first scene is read.
#include <algorithm>

#include "platform/assets/assets.h"
#include "platform/render/image.h"
#include "platform/core/log.h"

namespace eng {

const Image* Assets::sprite(const std::string& path, std::string& error) {
    auto it = sprites_.find(path);
    if (it == sprites_.end()) {
        Slot<Image> slot;
        if (!validPath(path)) {
            slot.error = "sprite \"" + path + "\": not a valid resource path";
        } else {
            std::string e;
            // Only its header now; the pixels are decoded when it is first drawn, so pictures
            // a scene names but never shows (other mouths, other icons) cost nothing.
            slot.value = probeImage(fileFor("", path, ".png"), path, e);
            if (!slot.value) slot.error = "sprite \"" + path + "\": " + e;
            else if (decodeAhead_) decodeAhead(*slot.value);
        }
        it = sprites_.emplace(path, std::move(slot)).first;
    }
    error = it->second.error;
    const Image* img = it->second.value.get();
    if (img && !parsing_.empty()) {
        auto& named = parsing_.back()->sprites;
        if (std::find(named.begin(), named.end(), img) == named.end()) named.push_back(img);
    }
    return img;
}

std::vector<const Image*> Assets::sceneSprites(const ScenePrototype& scene) const {
    return namedIn(scene, &Prototype::sprites);
}

void Assets::setDecodeAhead(bool on) {
    decodeAhead_ = on;
    if (!on)
        for (auto& [path, slot] : sprites_)
            if (slot.value) dropDecodedAhead(*slot.value);
}

const Image* Assets::sprite(std::string_view path) {
    if (auto it = sprites_.find(path); it != sprites_.end() && it->second.value) return it->second.value.get();
    std::string e;
    const Image* img = sprite(std::string(path), e);
    if (!img) reportError(e);
    return img;
}

}  // namespace eng
