// Decoded pictures: RGBA8, decoded once when first asked for and kept for the whole run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/uninitialized.h"

namespace eng {

// The art is rasterised at 150 px per world unit (sharp on a 2048-px tablet), so a sprite's
// world size is its pixel size / 150.
constexpr float kPixelsPerUnit = 150.f;

// Pixels live in memory from malloc, so that the PNG decoder's own buffer is taken over as it is:
// copied out of it, a large picture touched as many fresh pages again, each a page fault, and was
// briefly in memory twice. Like any buffer its owner fills, resize() leaves new bytes uncleared.
struct PixelAllocator : UninitializedAllocator<uint8_t> {
    template <class U> struct rebind { using other = PixelAllocator; };  // bytes only
    uint8_t* allocate(std::size_t n);
    void deallocate(uint8_t* p, std::size_t) noexcept { std::free(p); }
};
using Pixels = std::vector<uint8_t, PixelAllocator>;

// Pixels that take over `n` bytes at `p`, allocated with malloc (freed with free when they go).
Pixels adoptPixels(uint8_t* p, std::size_t n);

// A picture being decoded on a worker thread; the thread is joined when the pixels are taken
// or when the decode is let go.
struct DecodeAhead {
    std::thread worker;
    Pixels rgba;  // written by the worker only, read after the join
    std::string error;
    int width = 0, height = 0;
    ~DecodeAhead() {
        if (worker.joinable()) worker.join();
    }
};

struct Image {
    std::string path;           // resource path, e.g. "btmuteon"
    int width = 0, height = 0;  // pixels
    // width * height * 4 bytes, straight alpha, top row first. For a picture loaded from a file
    // this is a cache: once a render target holds it as a texture the bytes are let go, and
    // they are read from `file` again if a texture must be made anew (memory stays bounded
    // however many scenes a child visits).
    mutable Pixels rgba;
    std::string file;  // empty: made in memory, the pixels are kept
    uint64_t id = 0;   // unique per picture, so a texture cache can tell pictures apart
    // A decode started ahead of the first draw (decodeAhead), taken by reloadPixels.
    mutable std::shared_ptr<DecodeAhead> ahead;
};

// Starts decoding a file's picture on a worker thread, so that it is ready by the time it is
// first drawn; reloadPixels takes the pixels (waiting for them if it must). Nothing if the
// picture has its pixels or a decode under way.
void decodeAhead(const Image& img);
// Lets go of pixels decoded ahead that were never drawn (waiting for a decode under way).
void dropDecodedAhead(const Image& img);

// Gives the picture its pixels again after they were let go; false (and reported) if the file
// is gone or broken now.
bool reloadPixels(const Image& img);
// The same without reporting, for a worker thread: false with `error` set (empty when the picture
// was made in memory and has none).
bool reloadPixels(const Image& img, std::string& error);

// Decodes a PNG file. On failure returns nullptr and sets `error` to a message naming the file.
std::unique_ptr<Image> loadImage(const std::string& file, const std::string& resourcePath, std::string& error);

// The same without decoding: the file is checked (a PNG, its header, its last chunk there) and
// the picture comes back with its size and no pixels; reloadPixels() decodes it when it is
// first drawn, so each picture is decoded once.
std::unique_ptr<Image> probeImage(const std::string& file, const std::string& resourcePath, std::string& error);
// The same from bytes already in memory; `file` names them in messages and is kept in the image
// (an empty one keeps the pixels for good).
std::unique_ptr<Image> loadImageFromMemory(const unsigned char* data, std::size_t size, const std::string& file,
                                           const std::string& resourcePath, std::string& error);

}  // namespace eng
