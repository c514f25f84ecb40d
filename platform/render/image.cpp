#include "platform/render/image.h"

#include "platform/core/log.h"

#include <stb_image.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>
#include <cstdio>

namespace eng {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Large enough for any art of this game, small enough that a broken header cannot ask for gigabytes.
constexpr int kMaxSide = 16384;

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// Walks the chunks before stb sees them. stb grows its buffer to what a data chunk claims before
// reading it, so a few broken bytes claiming gigabytes would make it ask for them; and it trips
// over an empty data chunk (legal, and holding nothing), so those are left out of `cleaned`
// (which stays empty when there are none). Returns "" or what is wrong, and where.
std::string checkChunks(const unsigned char* data, std::size_t size, std::vector<unsigned char>& cleaned) {
    std::size_t pos = sizeof kPngSignature;
    bool dropped = false;
    while (pos < size) {
        if (size - pos < 8) return "cut off in a chunk header at byte " + std::to_string(pos);
        const std::uint32_t length = bigEndian32(data + pos);
        std::string type(reinterpret_cast<const char*>(data + pos + 4), 4);
        for (char& c : type)
            if (c < 32 || c > 126) c = '?';
        if (size - pos < 12 || length > size - pos - 12)
            return "chunk '" + type + "' at byte " + std::to_string(pos) + " claims " + std::to_string(length) +
                   " bytes, more than the file holds";
        const std::size_t next = pos + 12 + length;
        if (type == "IDAT" && length == 0) {
            if (!dropped) cleaned.assign(data, data + pos);
            dropped = true;
        } else if (dropped) {
            cleaned.insert(cleaned.end(), data + pos, data + next);
        }
        pos = next;
        if (type == "IEND") break;
    }
    return "";
}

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
    std::vector<unsigned char> cleaned;
    if (std::string fault = checkChunks(data, size, cleaned); !fault.empty()) {
        error = "image " + file + " is broken: " + fault;
        return nullptr;
    }
    if (!cleaned.empty()) {
        data = cleaned.data();
        size = cleaned.size();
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
