// Sound files damaged in ways that pass the page checks: each is an error naming the file and
// what is wrong, never a write past the decoder's buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/clip.h"

namespace eng {
namespace {

std::vector<std::uint8_t> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put32(std::vector<std::uint8_t>& d, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + i] = std::uint8_t(v >> (8 * i));
}

// Sets the checksum of the Ogg page that holds byte `at` again, so the damage is all that is wrong.
void resum(std::vector<std::uint8_t>& d, std::size_t at) {
    std::size_t page = at;
    while (std::memcmp(d.data() + page, "OggS", 4) != 0) --page;
    std::size_t length = 27 + d[page + 26];
    for (std::size_t i = 0; i < d[page + 26]; ++i) length += d[page + 27 + i];
    put32(d, page + 22, 0);
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= std::uint32_t(d[page + i]) << 24;
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    put32(d, page + 22, crc);
}

TEST(ClipDamage, CommentLengthsPastTheirPacketAreErrorsBeforeTheDecoderReadsThem) {
    const std::vector<std::uint8_t> good = readFile(std::string(TEST_FIXTURES) + "/audio/vorbis_mono_48000.ogg");
    const char marker[] = "\x03vorbis";
    auto found = std::search(good.begin(), good.end(), marker, marker + 7);
    ASSERT_NE(found, good.end());
    const std::size_t header = std::size_t(found - good.begin());
    const std::size_t vendorLength = header + 7;
    const std::size_t count = vendorLength + 4 + (good[vendorLength] | good[vendorLength + 1] << 8);
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        std::string message;
    };
    const Case cases[] = {
        {"vendor text", vendorLength, 0xffffffffu, "the vendor text runs past the packet's end"},
        {"number of comments", count, 0x40000000u, "comment 2 of 1073741824 runs past the packet's end"},
        {"comment text", count + 4, 0x7ffffff0u, "comment 1 of 1 runs past the packet's end"},
    };
    std::string error;
    ASSERT_NE(loadAudioClipFromMemory(good.data(), good.size(), "fx/x.ogg", "fx/x", error), nullptr) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bad = good;
        put32(bad, c.at, c.value);
        resum(bad, c.at);
        error.clear();
        EXPECT_EQ(loadAudioClipFromMemory(bad.data(), bad.size(), "fx/x.ogg", "fx/x", error), nullptr);
        EXPECT_NE(error.find("fx/x.ogg: Ogg page at byte "), std::string::npos) << error;
        EXPECT_NE(error.find("damaged Vorbis comment header: " + c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace eng
