// Decoding pictures from damaged bytes: each fault is an error naming the file and the place,
// and no broken header makes the decoder ask for more memory than the file could fill.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace eng {
namespace {

// A 2 x 2 grey picture (0, 255 / 128, 64) whose pixel data is preceded by an empty data chunk,
// which PNG allows.
const std::vector<unsigned char> kEmptyDataChunkFirst = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0x57, 0xdd, 0x52, 0xf8, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54, 0x35, 0xaf, 0x06, 0x1e, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44,
    0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0xf8, 0xcf, 0xd0, 0xe0, 0x00, 0x00, 0x05, 0x42, 0x01, 0xc0, 0x70,
    0x36, 0x36, 0xd6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The same header, then a data chunk that claims 2 GB in a file of 45 bytes.
const std::vector<unsigned char> kChunkClaims2GB = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0x57,
    0xdd, 0x52, 0xf8, 0x7f, 0xff, 0xff, 0xf0, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x00, 0x00};

std::unique_ptr<Image> decode(const std::vector<unsigned char>& bytes, std::string& error) {
    return loadImageFromMemory(bytes.data(), bytes.size(), "art/x.png", "x", error);
}

TEST(ImageDecode, AnEmptyDataChunkIsSkippedAndThePictureReadsWhole) {
    std::string error;
    auto img = decode(kEmptyDataChunkFirst, error);
    ASSERT_NE(img, nullptr) << error;
    ASSERT_EQ(img->width, 2);
    ASSERT_EQ(img->height, 2);
    const Pixels grey = {0, 0, 0, 255, 255, 255, 255, 255, 128, 128, 128, 255, 64, 64, 64, 255};
    EXPECT_EQ(img->rgba, grey);
}

TEST(ImageDecode, ChunksThatClaimMoreThanTheFileHoldsAreErrorsAtTheirPlace) {
    std::vector<unsigned char> cutInHeader(kEmptyDataChunkFirst.begin(), kEmptyDataChunkFirst.begin() + 37);
    std::vector<unsigned char> cutInData(kEmptyDataChunkFirst.begin(), kEmptyDataChunkFirst.begin() + 60);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        std::string message;
    };
    const Case cases[] = {
        {"claims 2 GB", kChunkClaims2GB, "chunk 'IDAT' at byte 33 claims 2147483632 bytes, more than the file holds"},
        {"cut off in a chunk header", cutInHeader, "cut off in a chunk header at byte 33"},
        {"cut off in the data", cutInData, "chunk 'IDAT' at byte 45 claims 14 bytes, more than the file holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(decode(c.bytes, error), nullptr);
        EXPECT_EQ(error, "image art/x.png is broken: " + c.message);
    }
}

TEST(ImageDecode, FromMemoryAndFromAFileReadTheSame) {
    const std::string file = std::string(TEST_FIXTURES) + "/render/quadrants.png";
    std::string error;
    auto fromFile = loadImage(file, "quadrants", error);
    ASSERT_NE(fromFile, nullptr) << error;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<unsigned char> bytes(4096);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    auto fromMemory = loadImageFromMemory(bytes.data(), bytes.size(), file, "quadrants", error);
    ASSERT_NE(fromMemory, nullptr) << error;
    EXPECT_EQ(fromMemory->width, fromFile->width);
    EXPECT_EQ(fromMemory->rgba, fromFile->rgba);
}

}  // namespace
// Decoded pixels are the decoder's own buffer, taken over as it is: no second copy of a picture.
TEST(ImageDecode, PixelsTakeOverTheDecodersBufferAsItIs) {
    const std::size_t n = 4096 * 4;
    auto* p = static_cast<uint8_t*>(std::malloc(n));
    ASSERT_NE(p, nullptr);
    for (std::size_t i = 0; i < n; ++i) p[i] = uint8_t(i * 7);
    Pixels px = adoptPixels(p, n);
    ASSERT_EQ(px.size(), n);
    EXPECT_EQ(px.data(), p) << "the same memory, not a copy";
    bool same = true;
    for (std::size_t i = 0; i < n; ++i) same = same && px[i] == uint8_t(i * 7);
    EXPECT_TRUE(same) << "and its bytes untouched";
    Pixels next(16);  // the next allocation is an ordinary one
    EXPECT_NE(next.data(), nullptr);
    EXPECT_TRUE(adoptPixels(nullptr, 0).empty());
}

}  // namespace eng
