#include "platform/render/image.h"

#include "platform/core/log.h"

#include <stb_image.h>

#include <cerrno>
#include <cstring>
#include <cstdio>

namespace eng {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Large enough for any art of this game, small enough that a broken header cannot ask for gigabytes.
constexpr int kMaxSide = 16384;

}  // namespace

std::unique_ptr<Image> loadImage(const std::string& file, const std::string& resourcePath, std::string& error) {
    // Plain stdio: a directory or an unreadable file must be an error, not an exception.
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        error = "cannot open image " + file + ": " + std::strerror(errno);
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    const bool failed = std::ferror(f) != 0;
    const int readErrno = errno;
    std::fclose(f);
    if (failed) {
        error = "cannot read image " + file + ": " + std::strerror(readErrno);
        return nullptr;
    }
    return loadImageFromMemory(bytes.data(), bytes.size(), file, resourcePath, error);
}

std::unique_ptr<Image> loadImageFromMemory(const unsigned char* data, std::size_t size, const std::string& file,
                                           const std::string& resourcePath, std::string& error) {
    // stb would also take JPEG or BMP; the art pipeline only makes PNG, so anything else is a mistake.
    if (size < sizeof kPngSignature || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) {
        error = "image " + file + " is not a PNG file";
        return nullptr;
    }
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        error = "image " + file + " is broken: too large";
        return nullptr;
    }
    const int length = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels) || w <= 0 ||
        h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "image " + file + " is broken: " + (w > kMaxSide || h > kMaxSide ? "too large" : stbi_failure_reason());
        return nullptr;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = "image " + file + " is broken: " + stbi_failure_reason();
        return nullptr;
    }
    auto img = std::make_unique<Image>();
    static uint64_t nextId = 0;
    img->id = ++nextId;
    img->file = file;
    img->path = resourcePath;
    img->width = w;
    img->height = h;
    img->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return img;
}

bool reloadPixels(const Image& img) {
    if (!img.rgba.empty() || img.file.empty()) return !img.rgba.empty();
    std::string error;
    auto again = loadImage(img.file, img.path, error);
    if (!again || again->width != img.width || again->height != img.height) {
        reportError(again ? "image " + img.file + " changed size while the game ran" : error);
        return false;
    }
    img.rgba = std::move(again->rgba);
    return true;
}

}  // namespace eng
