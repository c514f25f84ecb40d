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

// A last page claiming more sound than the stream holds: the clip keeps the length claimed (it is
// set aside at load, before the end is read, and left uncleared) and the frames past the real
// end are made silent.
TEST(ClipDamage, AStreamEndingShortOfTheLengthItClaimsIsSilentToThatLength) {
    const std::vector<std::uint8_t> good = readFile(std::string(TEST_FIXTURES) + "/audio/tone_source_48000.ogg");
    std::string error;
    auto whole = loadAudioClipFromMemory(good.data(), good.size(), "fx/x.ogg", "fx/x", error);
    ASSERT_NE(whole, nullptr) << error;
    while (decodeMore(*whole, kAudioRate)) {
    }
    std::vector<std::uint8_t> bad = good;
    std::size_t last = bad.size() - 27;
    while (std::memcmp(bad.data() + last, "OggS", 4) != 0) --last;
    std::uint64_t granule = 0;
    for (int i = 0; i < 8; ++i) granule |= std::uint64_t(bad[last + 6 + i]) << (8 * i);
    constexpr int kMore = kAudioRate;  // a second more than there is
    granule += kMore;
    for (int i = 0; i < 8; ++i) bad[last + 6 + i] = std::uint8_t(granule >> (8 * i));
    resum(bad, last);
    auto clip = loadAudioClipFromMemory(bad.data(), bad.size(), "fx/x.ogg", "fx/x", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->frames(), whole->frames() + kMore);
    while (decodeMore(*clip, 5000)) {
    }
    ASSERT_TRUE(clip->complete());
    EXPECT_TRUE(std::equal(whole->samples.begin(), whole->samples.end(), clip->samples.begin()));
    // Without the end's length the decoder gives the rest of its last block (at most half of
    // Vorbis's largest, 4096 frames); past that, nothing.
    const std::ptrdiff_t end = std::ptrdiff_t(whole->frames() + 4096) * kAudioChannels;
    EXPECT_TRUE(std::all_of(clip->samples.begin() + end, clip->samples.end(), [](std::int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace eng
