// Decoded pictures: RGBA8, decoded once when first asked for and kept for the whole run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// The art is rasterised at 150 px per world unit (sharp on a 2048-px tablet), so a sprite's
// world size is its pixel size / 150.
constexpr float kPixelsPerUnit = 150.f;

struct Image {
    std::string path;           // resource path, e.g. "btmuteon"
    int width = 0, height = 0;  // pixels
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, straight alpha, top row first
};

// Decodes a PNG file. On failure returns nullptr and sets `error` to a message naming the file.
std::unique_ptr<Image> loadImage(const std::string& file, const std::string& resourcePath, std::string& error);

}  // namespace eng
