#include "platform/render/image.h"

#include "platform/core/file_read.h"
#include "platform/core/log.h"

#include <stb_image.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace eng {

namespace {

// A buffer to take over, handed to the next allocation of its size on this thread.
thread_local uint8_t* adopting = nullptr;
thread_local std::size_t adoptingSize = 0;

}  // namespace

uint8_t* PixelAllocator::allocate(std::size_t n) {
    if (adopting && n == adoptingSize) return std::exchange(adopting, nullptr);
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return static_cast<uint8_t*>(p);
}

Pixels adoptPixels(uint8_t* p, std::size_t n) {
    Pixels px;
    if (!p || n == 0) {
        std::free(p);
        return px;
    }
    adopting = p;
    adoptingSize = n;
    px.resize(n);  // one allocation of exactly n: the buffer itself, its bytes left as they are
    if (adopting) {  // not taken (a library that allocates otherwise): copied, then let go
        adopting = nullptr;
        std::memcpy(px.data(), p, n);
        std::free(p);
    }
    return px;
}

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Large enough for any art of this game, small enough that a broken header cannot ask for gigabytes.
constexpr int kMaxSide = 16384;
// What a picture may take decoded (RGBA). The game's largest takes under 7 MB and the texture
// budget of a default screen is 40 MB: a picture past this one could never be shown whole, and
// decoding it could take gigabytes from a file of a few kilobytes.
constexpr std::uint64_t kMaxDecodedBytes = std::uint64_t(128) << 20;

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

bool readFile(const std::string& file, std::vector<unsigned char>& bytes, std::string& error) {
    // A regular file only, and within a limit: a link to a device or a FIFO must be an error,
    // not an endless read or a hang.
    if (FileRead r = readRegularFile(file, kMaxImageFileBytes, bytes); !r) {
        error = (r.fault == FileReadFault::Missing ? "cannot open image " + file + ": " + std::strerror(ENOENT)
                                                   : "cannot read image " + file + ": " + r.why);
        return false;
    }
    return true;
}

// Checks a PNG in memory without decoding it: signature, chunks, header. On success `data` and
// `size` point at what the decoder is to read (`cleaned` when empty data chunks were left out).
bool checkPng(const unsigned char*& data, std::size_t& size, std::vector<unsigned char>& cleaned, const std::string& file,
              int& w, int& h, std::string& error) {
    // stb would also take JPEG or BMP; the art pipeline only makes PNG, so anything else is a mistake.
    if (size < sizeof kPngSignature || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) {
        error = "image " + file + " is not a PNG file";
        return false;
    }
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        error = "image " + file + " is broken: too large";
        return false;
    }
    if (std::string fault = checkChunks(data, size, cleaned); !fault.empty()) {
        error = "image " + file + " is broken: " + fault;
        return false;
    }
    if (!cleaned.empty()) {
        data = cleaned.data();
        size = cleaned.size();
    }
    int channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) || w <= 0 || h <= 0 || w > kMaxSide ||
        h > kMaxSide) {
        error = "image " + file + " is broken: " + (w > kMaxSide || h > kMaxSide ? "too large" : stbi_failure_reason());
        return false;
    }
    if (const std::uint64_t decoded = std::uint64_t(w) * std::uint64_t(h) * 4; decoded > kMaxDecodedBytes) {
        error = "image " + file + " is too large: " + std::to_string(w) + " x " + std::to_string(h) + " pixels take " +
                std::to_string(decoded >> 20) + " MB decoded, more than the " + std::to_string(kMaxDecodedBytes >> 20) +
                " MB a picture may take";
        return false;
    }
    return true;
}

std::unique_ptr<Image> newImage(const std::string& file, const std::string& resourcePath, int w, int h) {
    auto img = std::make_unique<Image>();
    static std::atomic<uint64_t> nextId{0};  // pictures are also read on worker threads
    img->id = ++nextId;
    img->file = file;
    img->path = resourcePath;
    img->width = w;
    img->height = h;
    return img;
}

}  // namespace

std::unique_ptr<Image> loadImage(const std::string& file, const std::string& resourcePath, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!readFile(file, bytes, error)) return nullptr;
    return loadImageFromMemory(bytes.data(), bytes.size(), file, resourcePath, error);
}

std::unique_ptr<Image> loadImageFromMemory(const unsigned char* data, std::size_t size, const std::string& file,
                                           const std::string& resourcePath, std::string& error) {
    std::vector<unsigned char> cleaned;
    int w = 0, h = 0, channels = 0;
    if (!checkPng(data, size, cleaned, file, w, h, error)) return nullptr;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        error = "image " + file + " is broken: " + stbi_failure_reason();
        return nullptr;
    }
    auto img = newImage(file, resourcePath, w, h);
    // stb_image allocates with malloc (its default, which Debian's build and ours keep).
    img->rgba = adoptPixels(pixels, static_cast<std::size_t>(w) * h * 4);
    return img;
}

std::unique_ptr<Image> probeImage(const std::string& file, const std::string& resourcePath, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!readFile(file, bytes, error)) return nullptr;
    const unsigned char* data = bytes.data();
    std::size_t size = bytes.size();
    std::vector<unsigned char> cleaned;
    int w = 0, h = 0;
    if (!checkPng(data, size, cleaned, file, w, h, error)) return nullptr;
    // A PNG ends with its IEND chunk (length 0, type, checksum): a file cut short lacks it.
    static constexpr unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    if (bytes.size() < sizeof kPngSignature + sizeof kEnd ||
        std::memcmp(bytes.data() + bytes.size() - sizeof kEnd, kEnd, sizeof kEnd) != 0) {
        error = "image " + file + " is broken: truncated (no end chunk)";
        return nullptr;
    }
    return newImage(file, resourcePath, w, h);
}

void decodeAhead(const Image& img) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)img;  // no threads in this browser build: decoded when first drawn
#else
    if (!img.rgba.empty() || img.file.empty() || img.ahead) return;
    auto job = std::make_shared<DecodeAhead>();
    // The worker holds only its own job and copies of the names, never the picture.
    try {
        job->worker = std::thread([j = job.get(), file = img.file, path = img.path] {
            auto decoded = loadImage(file, path, j->error);
            if (decoded) {
                j->width = decoded->width;
                j->height = decoded->height;
                j->rgba = std::move(decoded->rgba);
            }
        });
    } catch (const std::system_error&) {
        return;  // no thread to be had: decoded when first drawn
    }
    img.ahead = std::move(job);
#endif
}

void dropDecodedAhead(const Image& img) {
    if (!img.ahead) return;
    img.ahead.reset();  // joins the worker
    if (!img.file.empty()) Pixels().swap(img.rgba);
}

bool reloadPixels(const Image& img) {
    std::string error;
    if (reloadPixels(img, error)) return true;
    if (!error.empty()) reportError(error);
    return false;
}

bool reloadPixels(const Image& img, std::string& error) {
    if (!img.rgba.empty() || img.file.empty()) return !img.rgba.empty();
    std::unique_ptr<Image> again;
    if (std::shared_ptr<DecodeAhead> job = std::move(img.ahead)) {
        if (job->worker.joinable()) job->worker.join();
        if (!job->rgba.empty()) {
            again = std::make_unique<Image>();
            again->width = job->width;
            again->height = job->height;
            again->rgba = std::move(job->rgba);
        } else {
            error = job->error;
        }
    } else {
        again = loadImage(img.file, img.path, error);
    }
    if (!again || again->width != img.width || again->height != img.height) {
        if (again) error = "image " + img.file + " changed size while the game ran";
        return false;
    }
    img.rgba = std::move(again->rgba);
    return true;
}

}  // namespace eng
