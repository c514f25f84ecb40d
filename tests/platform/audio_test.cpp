// Sound: clip decoding (and refusing broken files), the mixer in virtual time and as a
// virtual device, the hand-off to the audio thread, and the SDL device on the dummy driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/device.h"
#include "platform/audio/mixer.h"
#include "platform/core/math.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// TEST_FIXTURES is a macro the build has to supply. The slash at the end lets tests append a bare
// file name.
const std::string kAudioFixtures = std::string(TEST_FIXTURES) + "/audio/";

// ---- helpers --------------------------------------------------------------------------

struct Level {
    float peak = 0;
    float rms = 0;
};

// A float level as a clip stores it: rounded to 16 bits, full scale 32767.
std::int16_t stored(float level) {
    // Clamping comes before scaling, so -1 gives -32767 and the result can't leave the 16-bit
    // range. lround takes halves away from zero: 0.5 * 32767 = 16383.5 becomes 16384, and -0.25
    // gives -8191.75, stored as -8192.
    return std::int16_t(std::lround(std::clamp(level, -1.f, 1.f) * 32767.f));
}

// A stored sample as the mixer plays it at full volume.
float heard(std::int16_t s) { return float(s) / 32768.f; }

// One 16-bit step as the mixer hears it: the most a stored level may differ from its float.
constexpr float kStep = 1.f / 32768.f;

// Peak and RMS of one channel of interleaved stereo samples, frames [from, to); stored
// clip samples are read back as levels (32767 = 1.0).
template <class T, class A>
Level levelOf(const std::vector<T, A>& s, int channel, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    // Integer samples are scaled by 1/32767 to undo stored(); float samples from a render are
    // levels already. The scale differs from heard(), which divides by 32768 as the mixer does.
    constexpr float unit = std::is_integral_v<T> ? 1.f / 32767.f : 1.f;
    // The default `to` of SIZE_MAX is cut down to the frame count here, so leaving it out means up
    // to the end.
    to = std::min(to, s.size() / 2);
    Level l;
    // Squares are summed in double, because thousands of small terms added to a growing float
    // would lose precision.
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        const float v = float(s[i * 2 + std::size_t(channel)]) * unit;
        l.peak = std::max(l.peak, std::fabs(v));
        sum += double(v) * v;
    }
    // An empty range would divide by zero, so it keeps the initial peak and RMS of 0.
    if (to > from) l.rms = float(std::sqrt(sum / double(to - from)));
    return l;
}

// The largest stored magnitude on one channel, exactly.
int peakOf(const ClipSamples& s, int channel) {
    int peak = 0;
    // Starting at the channel number and stepping by two stays on one side of the interleaved
    // pairs. Widening to int lets -32768 have a magnitude, which 16 bits can't hold.
    for (std::size_t i = std::size_t(channel); i < s.size(); i += 2) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

// Builds a clip without the decoder, so mixer tests know each sample exactly. The input must hold
// left and right in turn; an empty vector gives a clip of no frames, which the voice test uses.
AudioClip makeClip(std::vector<std::int16_t> interleaved, const std::string& path = "fx/test") {
    AudioClip c;
    c.path = path;
    c.name = clipNameFromPath(path);
    c.samples.assign(interleaved.begin(), interleaved.end());
    return c;
}

// A level of 0.5 is stored as 16384, which the mixer hears as 16384 / 32768 = 0.5 exactly. Other
// levels may be slightly off: 0.1 becomes 3277, heard as about 0.10001.
AudioClip constantClip(int frames, float value) {
    return makeClip(std::vector<std::int16_t>(std::size_t(frames) * 2, stored(value)));
}

// A 440 Hz sine at `amp` on both channels.
AudioClip sineClip(int frames, float amp) {
    // One frame takes two samples, so the vector is twice the frame count; both slots of a frame
    // get the same value.
    std::vector<std::int16_t> s(std::size_t(frames) * 2);
    for (int i = 0; i < frames; ++i)
        s[std::size_t(i) * 2] = s[std::size_t(i) * 2 + 1] =
            stored(amp * std::sin(2 * kPi * 440.f * float(i) / kAudioRate));
    return makeClip(std::move(s));
}

// Every frame distinct and non-zero, so a render shows exactly which frame it read: 1, 2,
// ... 32767 on the left, then -1, -2, ...; the right is the left negated. Up to 65534 frames.
AudioClip rampClip(int frames) {
    std::vector<std::int16_t> s(std::size_t(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        // Frame 32766 holds 32767, frame 32767 restarts at -1, and frame 65533 holds -32767. One
        // frame more would need -32768, whose negation for the right channel doesn't fit in 16
        // bits.
        const int v = i < 32767 ? i + 1 : -(i - 32767 + 1);
        s[std::size_t(i) * 2] = std::int16_t(v);
        s[std::size_t(i) * 2 + 1] = std::int16_t(-v);
    }
    return makeClip(std::move(s));
}

// Rendering moves the voices on, so a second call continues where the first one stopped.
std::vector<float> renderFrames(Mixer& m, int frames) {
    // The buffer starts out as 123 rather than 0. A render that added to its output or left frames
    // unwritten would then show up, even where silence is expected.
    std::vector<float> out(std::size_t(frames) * 2, 123.f);
    m.render(out.data(), frames);
    return out;
}

// Silence means exact zeros, not merely quiet samples, so a faint remainder of a stopped voice
// fails the check.
bool silent(const std::vector<float>& s) {
    return std::all_of(s.begin(), s.end(), [](float v) { return v == 0.f; });
}

// A file that can't be opened gives an empty vector rather than an error.
std::vector<std::uint8_t> readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is closed when the function returns, so the bytes are written out before a test loads
// the file.
void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Writes the low byte first, as WAV fields need, whatever the host's byte order. It overwrites in
// place, so at + 1 must already be inside the vector; 0xFFFE is written as FE FF.
void put16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
// The four-byte form of put16, with the same need for existing room: 48000 is 0xBB80 and is
// written as 80 BB 00 00. WAV sizes and Ogg checksums both use it.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}
// Makes room first, because put32 only overwrites bytes that exist.
void append32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.resize(b.size() + 4);
    put32(b, b.size() - 4, v);
}
// Takes exactly four characters and no terminator, so shorter ids must be padded with a space, as
// in "fmt ".
void appendId(std::vector<std::uint8_t>& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(id[i]));
}

// A WAV written by hand, so that each broken variant below differs from a good file in
// exactly one place. 16-bit stereo, 48 kHz, `frames` frames of a constant 0.5 / -0.25.
struct WavParts {
    std::vector<std::uint8_t> fmt;   // chunk body
    std::vector<std::uint8_t> data;  // chunk body
};

// Returns the two chunk bodies apart from their headers, so a test can change one field and have
// the chunk sizes computed afterwards. The default 100 frames give 400 data bytes and, through
// buildWav, a file of 12 + 24 + 408 = 444 bytes.
WavParts goodParts(int frames = 100) {
    WavParts p;
    p.fmt.resize(16);
    put16(p.fmt, 0, 1);       // PCM
    put16(p.fmt, 2, 2);       // channels
    put32(p.fmt, 4, 48000);   // rate
    // Bytes per second: two channels of two bytes make 4 bytes a frame, so 192000. Tests that
    // change the rate update this field too.
    put32(p.fmt, 8, 48000 * 4);
    put16(p.fmt, 12, 4);      // block align
    put16(p.fmt, 14, 16);     // bits
    p.data.resize(std::size_t(frames) * 4);
    for (int i = 0; i < frames; ++i) {
        // 16384 and -8192 are also what stored() gives for 0.5 and -0.25, so a 48 kHz file can be
        // compared with stored() exactly.
        put16(p.data, std::size_t(i) * 4, 16384);
        put16(p.data, std::size_t(i) * 4 + 2, std::uint16_t(-8192));
    }
    return p;
}

// The size field holds the body's true length, and the pad byte for an odd body comes afterwards,
// uncounted. A 3-byte body records 3 but takes up 8 + 3 + 1 = 12 bytes.
void appendChunk(std::vector<std::uint8_t>& b, const char* id, const std::vector<std::uint8_t>& body) {
    appendId(b, id);
    append32(b, std::uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}

std::vector<std::uint8_t> riff(const std::vector<std::uint8_t>& chunks) {
    std::vector<std::uint8_t> b;
    appendId(b, "RIFF");
    // The RIFF size counts the four bytes of "WAVE" and the chunks, but not the eight bytes before
    // it. A 444-byte file therefore declares 436.
    append32(b, std::uint32_t(chunks.size() + 4));
    appendId(b, "WAVE");
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

// With the standard 16-byte fmt body the layout has known offsets: the fmt body starts at 20, the
// data chunk's size field is at 40 and the samples begin at 44. Some broken files below patch or
// cut at these offsets.
std::vector<std::uint8_t> buildWav(const WavParts& p) {
    std::vector<std::uint8_t> chunks;
    appendChunk(chunks, "fmt ", p.fmt);
    appendChunk(chunks, "data", p.data);
    return riff(chunks);
}

// Rewrites every Ogg page checksum, so that a damaged page reaches the Vorbis decoder
// instead of being stopped by the page check.
void fixOggChecksums(std::vector<std::uint8_t>& b) {
    // Built once, on the first call. Each entry is the checksum of a single byte, worked out from
    // the top bit down with the polynomial Ogg uses, so the loop below can take a whole byte at a
    // time.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
            t[i] = r;
        }
        return t;
    }();
    std::size_t pos = 0;
    // A page has 27 fixed bytes, the last of which gives the number of segments; that many length
    // bytes follow, and their sum is the size of the page body. The walk stops at the first place
    // that doesn't begin with a page mark.
    while (pos + 27 <= b.size() && std::memcmp(&b[pos], "OggS", 4) == 0) {
        const std::size_t segs = b[pos + 26];
        // Corrupted counts can point past the end of the buffer. The function then leaves the rest
        // as it is, with the pages before it already updated.
        if (pos + 27 + segs > b.size()) return;
        std::size_t len = 27 + segs;
        for (std::size_t i = 0; i < segs; ++i) len += b[pos + 27 + i];
        if (pos + len > b.size()) return;
        // The checksum covers its own field as if it were zero, so the field must be cleared
        // before the sum is taken and filled in after it.
        put32(b, pos + 22, 0);
        std::uint32_t crc = 0;
        for (std::size_t i = 0; i < len; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ b[pos + i]) & 0xFF];
        put32(b, pos + 22, crc);
        pos += len;
    }
}

// Owns a scratch folder for one test and deletes it when it goes out of scope, also when an ASSERT
// leaves the test early.
class TempDir {
public:
    // Must be constructed inside a running test, because the folder's name comes from the current
    // test. The process id keeps test programs running side by side apart.
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("audio_test_" + std::to_string(::getpid()) + "_" + info->name());
        // Leftovers of an earlier run under the same process id are removed first. The name of a
        // parameterised test contains a slash, as in "GivesAnErrorNamingTheFile/Empty", so more
        // than one level of folder may have to be created.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The overload that takes an error code reports failure without throwing, which matters
        // because an exception leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// ---- decoding -------------------------------------------------------------------------

// Made with sox (see the file names): 0.1 s of a 440 Hz sine; stereo files have 0.5 on the
// left and 0.25 on the right, mono files 0.5 (copied to both channels).
struct DecodeCase {
    const char* file;
    float left, right;  // sine amplitudes
    float tolerance;    // relative, for peak and RMS
    int frameSlack;     // lossy codecs may trim or pad a little
};

class AudioDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// Whatever the source's rate, a decoded clip is at 48 kHz, so 0.1 s must come out as 4800 frames.
// ASSERT is used where later lines would otherwise dereference a null clip or read past the
// samples.
TEST_P(AudioDecodeTest, DecodesToLengthAndLevel) {
    const DecodeCase& c = GetParam();
    std::string error;
    auto clip = loadAudioClip(kAudioFixtures + c.file, "fx/sine", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->path, "fx/sine");
    EXPECT_EQ(clip->name, "sine");
    EXPECT_NEAR(clip->frames(), 4800, c.frameSlack);
    // The slack is turned from frames into seconds, plus half a frame for rounding. For a Vorbis
    // file that is 64.5 / 48000, about 1.3 ms.
    EXPECT_NEAR(clip->length(), 0.1, (c.frameSlack + 0.5) / kAudioRate);
    ASSERT_EQ(clip->samples.size(), std::size_t(clip->frames()) * 2);
    // Skip the edges: lossy codecs fade in and out there.
    const std::size_t from = 200, to = 4600;
    const float amp[2] = {c.left, c.right};
    for (int ch = 0; ch < 2; ++ch) {
        // The RMS of a sine is its amplitude over the square root of two, so 0.5 gives about
        // 0.354. The 4400 frames measured hold some 40 periods, so the part period at the end
        // barely moves the result.
        const Level l = levelOf(clip->samples, ch, from, to);
        EXPECT_NEAR(l.peak, amp[ch], amp[ch] * c.tolerance) << "channel " << ch;
        EXPECT_NEAR(l.rms, amp[ch] / std::sqrt(2.f), amp[ch] * c.tolerance) << "channel " << ch;
    }
    EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(),
                            [](std::int16_t v) { return v >= -32767; }));  // full scale both ways
}

INSTANTIATE_TEST_SUITE_P(
    AudioFixtures, AudioDecodeTest,
    ::testing::Values(DecodeCase{"pcm8_mono_8000.wav", 0.5f, 0.5f, 0.03f, 0},
                      DecodeCase{"pcm16_mono_22050.wav", 0.5f, 0.5f, 0.01f, 0},
                      DecodeCase{"pcm16_stereo_44100.wav", 0.5f, 0.25f, 0.01f, 0},
                      DecodeCase{"pcm24_mono_48000.wav", 0.5f, 0.5f, 0.005f, 0},
                      DecodeCase{"pcm32_stereo_32000.wav", 0.5f, 0.25f, 0.01f, 0},
                      DecodeCase{"float32_mono_96000.wav", 0.5f, 0.5f, 0.005f, 0},
                      DecodeCase{"float32_stereo_48000.wav", 0.5f, 0.25f, 0.005f, 0},
                      DecodeCase{"float64_mono_48000.wav", 0.5f, 0.5f, 0.005f, 0},
                      DecodeCase{"vorbis_mono_48000.ogg", 0.5f, 0.5f, 0.05f, 64},
                      DecodeCase{"vorbis_stereo_44100.ogg", 0.5f, 0.25f, 0.05f, 64}),
    [](const auto& p) {
        // GoogleTest allows only letters, digits and underscores in parameter names, so the file
        // name is cut at its dot.
        std::string n = p.param.file;
        return n.substr(0, n.find('.'));
    });

// Chunk layouts a WAV may legally have; each must give the same 100 frames of 0.5 / -0.25.
struct LayoutCase {
    const char* name;
    // A function rather than the bytes themselves, so a file is built when its test runs, not when
    // the tests are registered.
    std::vector<std::uint8_t> (*build)();
};

std::vector<std::uint8_t> layoutPlain() { return buildWav(goodParts()); }

std::vector<std::uint8_t> layoutOddChunkFirst() {
    // An odd-sized chunk is followed by a pad byte that is not counted in its size.
    std::vector<std::uint8_t> chunks;
    // Three bytes of body plus a pad byte. A reader that skipped only the declared 3 bytes would
    // look for the next chunk one byte too early and miss "fmt ".
    appendChunk(chunks, "LIST", {1, 2, 3});
    const WavParts p = goodParts();
    appendChunk(chunks, "fmt ", p.fmt);
    appendChunk(chunks, "data", p.data);
    return riff(chunks);
}

// The samples can't be interpreted until the format is known, so the decoder has to locate both
// chunks before it converts anything.
std::vector<std::uint8_t> layoutDataBeforeFmt() {
    std::vector<std::uint8_t> chunks;
    const WavParts p = goodParts();
    appendChunk(chunks, "data", p.data);
    appendChunk(chunks, "fmt ", p.fmt);
    return riff(chunks);
}

std::vector<std::uint8_t> layoutExtensible() {
    WavParts p = goodParts();
    // 40 bytes are the 16 basic ones, a 2-byte extension size and the 22-byte extension: 2 for
    // valid bits, 4 for the speaker mask and 16 for the GUID. The GUID bytes not set below stay
    // zero.
    p.fmt.resize(40, 0);
    put16(p.fmt, 0, 0xFFFE);
    put16(p.fmt, 16, 22);   // extension size
    put16(p.fmt, 18, 16);   // valid bits
    put32(p.fmt, 20, 3);    // front left and right
    put16(p.fmt, 24, 1);    // sub-format GUID begins with the PCM code
    return buildWav(p);
}

std::vector<std::uint8_t> layoutTagsAfterRiff() {
    // Bytes after the RIFF's declared end (an appended tag) are not chunks.
    std::vector<std::uint8_t> b = buildWav(goodParts());
    const char tag[] = "TAG junk that is not a chunk at all";
    // The RIFF size was written before the tag was added, so it still ends at the last real chunk.
    // A reader going by the buffer's size would take the tag's letters for a chunk header.
    b.insert(b.end(), tag, tag + sizeof tag);
    return b;
}

// The data body becomes 401 bytes: 401 / 4 gives 100 whole frames and one byte over. Being odd, it
// gets a pad byte from appendChunk as well.
std::vector<std::uint8_t> layoutPartialLastFrame() {
    WavParts p = goodParts();
    p.data.push_back(7);  // half a frame too many, left out
    return buildWav(p);
}

class AudioWavLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// The samples are compared exactly, because 16-bit input at 48 kHz needs neither resampling nor a
// change of level.
TEST_P(AudioWavLayoutTest, DecodesTheSameSamples) {
    const std::vector<std::uint8_t> bytes = GetParam().build();
    std::string error;
    auto clip = loadAudioClipFromMemory(bytes.data(), bytes.size(), "layout.wav", "fx/layout", error);
    ASSERT_NE(clip, nullptr) << error;
    ASSERT_EQ(clip->frames(), 100);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(clip->samples[std::size_t(i) * 2], stored(0.5f)) << "frame " << i;
        ASSERT_EQ(clip->samples[std::size_t(i) * 2 + 1], stored(-0.25f)) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(AudioLayouts, AudioWavLayoutTest,
                         ::testing::Values(LayoutCase{"Plain", layoutPlain},
                                           LayoutCase{"OddChunkFirst", layoutOddChunkFirst},
                                           LayoutCase{"DataBeforeFmt", layoutDataBeforeFmt},
                                           LayoutCase{"Extensible", layoutExtensible},
                                           LayoutCase{"TagsAfterRiff", layoutTagsAfterRiff},
                                           LayoutCase{"PartialLastFrame", layoutPartialLastFrame}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AudioDecode, ResamplingKeepsDurationAndChannels) {
    // 1 s at 44.1 kHz and at 8 kHz must both become exactly 48000 frames; a stereo source
    // keeps left and right apart; mono goes to both.
    for (int rate : {8000, 11025, 44100, 96000}) {
        // As many frames as the rate make exactly one second, so the expected length is 48000
        // frames for each rate in the list.
        WavParts p = goodParts(rate);
        put32(p.fmt, 4, std::uint32_t(rate));
        put32(p.fmt, 8, std::uint32_t(rate) * 4);
        const auto bytes = buildWav(p);
        std::string error;
        auto clip = loadAudioClipFromMemory(bytes.data(), bytes.size(), "rate.wav", "fx/rate", error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->frames(), 48000) << rate;
        EXPECT_DOUBLE_EQ(clip->length(), 1.0) << rate;
        // A constant signal must stay constant through the resampler. A higher peak would mean
        // overshoot in the filter.
        EXPECT_EQ(peakOf(clip->samples, 0), stored(0.5f)) << rate;
        EXPECT_EQ(peakOf(clip->samples, 1), -stored(-0.25f)) << rate;
        // The last sample belongs to the right channel of the last frame. It would be too small if
        // the resampler mixed in zeros from beyond the end of the source.
        EXPECT_EQ(clip->samples.back(), stored(-0.25f)) << rate;
    }
}

// Float sources are stored rounded to the nearest 16-bit step; levels past full scale are
// clipped, not wrapped, and NaN or infinity become silence.
TEST(AudioDecode, FloatLevelsRoundAndClipToSixteenBits) {
    struct Case {
        float in;
        std::int16_t out;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The small levels pin down the rounding: 0.00004 * 32767 = 1.31 becomes 1, while 0.00005 *
    // 32767 = 1.64 becomes 2. Truncation would give 1 for both.
    const std::vector<Case> cases{
        {0.f, 0},          {0.5f, 16384},          {-0.25f, -8192},       {0.1f, 3277},
        {-0.1f, -3277},    {0.00004f, 1},           {0.00005f, 2},         {-0.00005f, -2},
        {1.f, 32767},      {-1.f, -32767},          {1.5f, 32767},         {-7.f, -32767},
        {1e30f, 32767},    {-1e30f, -32767},        {std::nanf(""), 0},    {inf, 0},
        {-inf, 0},         {0.99999f, 32767},       {-0.99999f, -32767},   {1e-7f, 0},
    };
    // Stereo 32-bit float at 48 kHz: one frame per case, the level on the left and its
    // negation on the right.
    WavParts p;
    p.fmt.resize(16);
    // Format code 3 is IEEE float. Two channels of four bytes make a frame of 8 bytes, which the
    // byte rate and block align below must agree with.
    put16(p.fmt, 0, 3);
    put16(p.fmt, 2, 2);
    put32(p.fmt, 4, 48000);
    put32(p.fmt, 8, 48000 * 8);
    put16(p.fmt, 12, 8);
    put16(p.fmt, 14, 32);
    for (const Case& c : cases) {
        // Negating the input must negate the output, so rounding has to be symmetric around zero.
        // NaN and infinity expect 0 on both sides.
        for (float v : {c.in, -c.in}) {
            std::uint32_t u;
            // Copies the float's bit pattern unchanged, NaN included; append32 then writes it low
            // byte first.
            std::memcpy(&u, &v, sizeof u);
            append32(p.data, u);
        }
    }
    const auto bytes = buildWav(p);
    std::string error;
    auto clip = loadAudioClipFromMemory(bytes.data(), bytes.size(), "levels.wav", "fx/levels", error);
    ASSERT_NE(clip, nullptr) << error;
    ASSERT_EQ(clip->frames(), int(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(clip->samples[i * 2], cases[i].out) << "level " << cases[i].in;
        EXPECT_EQ(clip->samples[i * 2 + 1], -cases[i].out) << "level " << -cases[i].in;
    }
}

// ---- broken files ---------------------------------------------------------------------

struct BrokenCase {
    const char* name;
    // Built only when its test runs, which matters for the Ogg cases because they read the fixture
    // from disk.
    std::vector<std::uint8_t> (*build)();
    const char* expect;  // part of the error text
};

std::vector<std::uint8_t> brokenEmpty() { return {}; }
std::vector<std::uint8_t> brokenText() {
    const std::string s = "this is a text file, not a sound\n";
    return {s.begin(), s.end()};
}
// Eight bytes hold the tag and the size, but the "WAVE" mark that completes the 12-byte header is
// missing.
std::vector<std::uint8_t> brokenHeaderOnly() { return {'R', 'I', 'F', 'F', 0, 0, 0, 0}; }
std::vector<std::uint8_t> brokenCutInData() {
    auto b = buildWav(goodParts());
    // Half of 444 bytes is 222. The data chunk's header at 36 survives and declares 400 bytes, but
    // only 222 - 44 = 178 of them are left.
    b.resize(b.size() / 2);
    return b;
}
std::vector<std::uint8_t> brokenCutInHeader() {
    auto b = buildWav(goodParts());
    // The fmt body starts at 20, so 10 of its 16 declared bytes remain.
    b.resize(30);  // inside the fmt chunk
    return b;
}
std::vector<std::uint8_t> brokenHugeChunk() {
    auto b = buildWav(goodParts());
    // The largest size the field can hold; adding the chunk's offset to it in 32 bits would wrap
    // round to a small number. The expected message quotes it in decimal.
    put32(b, 40, 0xFFFFFFFFu);  // the data chunk's size
    return b;
}
std::vector<std::uint8_t> brokenShortFmt() {
    WavParts p = goodParts();
    // Drops the last two bytes, where the bits per sample are. The chunk's size is computed
    // afterwards as 14, so the file is consistent and simply lacks the field.
    p.fmt.resize(14);
    return buildWav(p);
}
std::vector<std::uint8_t> brokenAdpcm() {
    WavParts p = goodParts();
    put16(p.fmt, 0, 2);
    return buildWav(p);
}
std::vector<std::uint8_t> brokenTwelveBits() {
    WavParts p = goodParts();
    put16(p.fmt, 14, 12);
    return buildWav(p);
}
std::vector<std::uint8_t> brokenNoChannels() {
    WavParts p = goodParts();
    // The block align stays at 4, which doesn't fit zero channels either, yet the error is
    // expected to name the channel count.
    put16(p.fmt, 2, 0);
    return buildWav(p);
}
std::vector<std::uint8_t> brokenSixChannels() {
    WavParts p = goodParts();
    put16(p.fmt, 2, 6);
    // Six channels of two bytes need a block align of 12. Keeping it consistent makes the channel
    // count the one thing to refuse.
    put16(p.fmt, 12, 12);
    return buildWav(p);
}
std::vector<std::uint8_t> brokenZeroRate() {
    WavParts p = goodParts();
    put32(p.fmt, 4, 0);
    return buildWav(p);
}
std::vector<std::uint8_t> brokenBlockAlign() {
    WavParts p = goodParts();
    // Two channels of 16 bits take 4 bytes a frame, so 3 contradicts the other fields.
    put16(p.fmt, 12, 3);
    return buildWav(p);
}
std::vector<std::uint8_t> brokenShortExtensible() {
    WavParts p = goodParts();
    // 18 bytes end right after the extension size, so the sub-format code that should be at offset
    // 24 isn't there.
    p.fmt.resize(18);
    put16(p.fmt, 0, 0xFFFE);
    return buildWav(p);
}
std::vector<std::uint8_t> brokenNoData() {
    std::vector<std::uint8_t> chunks;
    appendChunk(chunks, "fmt ", goodParts().fmt);
    return riff(chunks);
}
std::vector<std::uint8_t> brokenNoFmt() {
    std::vector<std::uint8_t> chunks;
    appendChunk(chunks, "data", goodParts().data);
    return riff(chunks);
}
std::vector<std::uint8_t> brokenEmptyData() {
    WavParts p = goodParts();
    // The data chunk is still present with a size of 0, which must be told apart from a file
    // without the chunk.
    p.data.clear();
    return buildWav(p);
}
std::vector<std::uint8_t> brokenBigEndian() {
    auto b = buildWav(goodParts());
    // Turns "RIFF" into "RIFX", the mark of the big-endian form. It should be recognised and
    // refused as such rather than called an unknown file.
    b[3] = 'X';
    return b;
}
std::vector<std::uint8_t> oggFixture() { return readBytes(kAudioFixtures + "vorbis_stereo_44100.ogg"); }
std::vector<std::uint8_t> brokenOggCut() {
    auto b = oggFixture();
    b.resize(b.size() * 2 / 3);
    return b;
}
std::vector<std::uint8_t> brokenOggLastPageMissing() {
    // Cut exactly at a page boundary: every page is whole, but the stream has no end.
    auto b = oggFixture();
    // Steps from page to page by their computed lengths, remembering where the latest one began.
    // Cutting there removes just the last page and leaves the checksums of the others valid.
    std::size_t pos = 0, lastStart = 0;
    while (pos + 27 <= b.size()) {
        std::size_t len = 27 + b[pos + 26];
        for (std::size_t i = 0; i < b[pos + 26]; ++i) len += b[pos + 27 + i];
        lastStart = pos;
        pos += len;
    }
    b.resize(lastStart);
    return b;
}
std::vector<std::uint8_t> brokenOggFlippedByte() {
    auto b = oggFixture();
    // One bit changes and the page's checksum isn't recomputed, so the page check must catch it.
    b[b.size() / 2] ^= 0x40;
    return b;
}
std::vector<std::uint8_t> brokenOggNotVorbis() {
    // Intact pages that carry something other than Vorbis.
    auto b = oggFixture();
    // The first packet starts after the 27 fixed bytes and the segment table. Its opening bytes
    // name the codec, so overwriting them makes the stream something else; the checksum is then
    // redone so the codec check is what refuses it.
    const std::size_t firstPacket = 27 + b[26];
    std::memcpy(&b[firstPacket], "\x7fNOTVORBIS", 10);
    fixOggChecksums(b);
    return b;
}

class AudioBrokenFileTest : public ::testing::TestWithParam<BrokenCase> {};

// Goes through a real file rather than memory, because the message has to contain the full path as
// well as the reason.
TEST_P(AudioBrokenFileTest, GivesAnErrorNamingTheFile) {
    const BrokenCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir / (std::string(c.name) + ".snd");
    writeBytes(file, c.build());
    std::string error;
    auto clip = loadAudioClip(file.string(), "fx/broken", error);
    EXPECT_EQ(clip, nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    AudioFiles, AudioBrokenFileTest,
    ::testing::Values(BrokenCase{"Empty", brokenEmpty, "empty"},
                      BrokenCase{"Text", brokenText, "not a WAV or Ogg Vorbis"},
                      BrokenCase{"HeaderOnly", brokenHeaderOnly, "truncated WAV header"},
                      BrokenCase{"CutInData", brokenCutInData, "truncated: chunk 'data'"},
                      BrokenCase{"CutInHeader", brokenCutInHeader, "truncated: chunk 'fmt '"},
                      BrokenCase{"HugeChunk", brokenHugeChunk, "declares 4294967295 bytes"},
                      BrokenCase{"ShortFmt", brokenShortFmt, "too short"},
                      BrokenCase{"Adpcm", brokenAdpcm, "format code 0x0002"},
                      BrokenCase{"TwelveBits", brokenTwelveBits, "12-bit"},
                      BrokenCase{"NoChannels", brokenNoChannels, "0 channels"},
                      BrokenCase{"SixChannels", brokenSixChannels, "6 channels"},
                      BrokenCase{"ZeroRate", brokenZeroRate, "sample rate 0"},
                      BrokenCase{"BlockAlign", brokenBlockAlign, "block size 3"},
                      BrokenCase{"ShortExtensible", brokenShortExtensible, "extensible"},
                      BrokenCase{"NoData", brokenNoData, "no 'data' chunk"},
                      BrokenCase{"NoFmt", brokenNoFmt, "no 'fmt ' chunk"},
                      BrokenCase{"EmptyData", brokenEmptyData, "holds no samples"},
                      BrokenCase{"BigEndian", brokenBigEndian, "not supported"},
                      BrokenCase{"OggCut", brokenOggCut, "truncated"},
                      BrokenCase{"OggLastPageMissing", brokenOggLastPageMissing, "without its last page"},
                      BrokenCase{"OggFlippedByte", brokenOggFlippedByte, "checksum"},
                      BrokenCase{"OggNotVorbis", brokenOggNotVorbis, "cannot decode Ogg Vorbis"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(AudioBrokenFile, MissingFileAndFolderAreErrors) {
    TempDir dir;
    std::string error;
    const std::string missing = (dir / "nothing_here.wav").string();
    EXPECT_EQ(loadAudioClip(missing, "fx/nothing_here", error), nullptr);
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_NE(error.find("not found"), std::string::npos) << error;

    // A folder with a sound file's name must not be read as a file. The same error string is used
    // again, so finding the folder's path shows the earlier message was replaced or added to.
    const fs::path folder = dir / "folder.wav";
    fs::create_directories(folder);
    EXPECT_EQ(loadAudioClip(folder.string(), "fx/folder", error), nullptr);
    EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

// Fuzz-minded: every prefix and thousands of random corruptions of a good WAV and a good
// Ogg either decode to sane samples or give an error naming the file; the sanitizers
// watch for any read out of bounds.
void expectSaneOrError(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    std::string error;
    auto clip = loadAudioClipFromMemory(bytes.data(), bytes.size(), "fuzz.snd", "fx/fuzz", error);
    if (clip) {
        ASSERT_GT(clip->frames(), 0) << what;
        // A damaged float file may hold any bits; they end up within full scale.
        ASSERT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(),
                                [](std::int16_t v) { return v >= -32767; }))
            << what;
    } else {
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the name passed to the loader.
        ASSERT_EQ(error.rfind("fuzz.snd: ", 0), 0u) << what << ": " << error;
    }
}

TEST(AudioBrokenFile, CorruptedWavNeverCrashes) {
    const std::vector<std::uint8_t> good = buildWav(goodParts(20));
    // 20 frames make a file of 44 + 80 = 124 bytes, small enough to try each cut from 0 to 123.
    for (std::size_t n = 0; n < good.size(); ++n)
        expectSaneOrError(std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(n)),
                          "prefix " + std::to_string(n));
    // With a constant seed each run makes the same corruptions, so the round number in a failure
    // is enough to repeat it.
    std::mt19937 rng(1234);
    for (int round = 0; round < 5000; ++round) {
        std::vector<std::uint8_t> b = good;
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // Aim at the header, where the sizes and formats live.
            const std::size_t at = rng() % std::min<std::size_t>(b.size(), 48);
            b[at] = std::uint8_t(rng());
        }
        expectSaneOrError(b, "round " + std::to_string(round));
    }
}

TEST(AudioBrokenFile, CorruptedOggNeverCrashes) {
    const std::vector<std::uint8_t> good = oggFixture();
    ASSERT_FALSE(good.empty());
    // Steps of 13 bytes try only some of the cut points, unlike the WAV test, which tries each
    // one.
    for (std::size_t n = 0; n < good.size(); n += 13)
        expectSaneOrError(std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(n)),
                          "prefix " + std::to_string(n));
    // With the checksums repaired, the damage reaches the Vorbis decoder itself.
    std::mt19937 rng(99);
    for (int round = 0; round < 400; ++round) {
        std::vector<std::uint8_t> b = good;
        const int edits = 1 + int(rng() % 3);
        for (int e = 0; e < edits; ++e) b[rng() % b.size()] = std::uint8_t(rng());
        // Even rounds get valid checksums, so the damage goes further in; odd rounds keep the old
        // ones and exercise the page check.
        if (round % 2 == 0) fixOggChecksums(b);
        expectSaneOrError(b, "round " + std::to_string(round));
    }
}

// ---- the mixer in virtual time ----------------------------------------------------------

struct BoundaryCase {
    const char* name;
    double startAt;   // clock time when play() is called
    int clipFrames;
    double dt;        // advance() step after play
    int steps;
    bool playing;     // expected afterwards
};

class AudioPlayingBoundaryTest : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(AudioPlayingBoundaryTest, FollowsFrameTime) {
    const BoundaryCase& c = GetParam();
    // The mixer keeps the clip's address rather than a copy, so the clip is declared first and
    // outlives the mixer.
    const AudioClip clip = constantClip(c.clipFrames, 0.1f);
    Mixer m;
    const VoiceId v = m.createVoice();
    // Brings the clock to the start time in 60 Hz steps. The small slack absorbs the rounding
    // error that builds up in t, so a start at 2.5 takes 150 steps and not 151.
    for (double t = 0; t + 1e-9 < c.startAt; t += 1.0 / 60) m.advance(1.0 / 60);
    m.play(v, &clip, 1, false);
    ASSERT_TRUE(m.isPlaying(v));
    for (int i = 0; i < c.steps; ++i) m.advance(c.dt);
    EXPECT_EQ(m.isPlaying(v), c.playing);
}

// A voice ends as soon as the clock reaches the clip's length, not one step later. At 60 Hz a step
// is 800 frames: 59 steps give 47200 and the voice plays on, 60 give exactly 48000 and it has
// ended. Steps of 0.0167 s are 801.6 frames, so 59 reach 47294.4 and 60 reach 48096. Negative
// steps must not move the clock.
INSTANTIATE_TEST_SUITE_P(
    AudioBoundaries, AudioPlayingBoundaryTest,
    ::testing::Values(
        BoundaryCase{"OneSecondAt0_99", 0, 48000, 0.99, 1, true},
        BoundaryCase{"OneSecondAt1_0", 0, 48000, 1.0, 1, false},
        BoundaryCase{"OneFrameShort", 0, 48000, 47999.0 / 48000, 1, true},
        BoundaryCase{"Sixty59", 0, 48000, 1.0 / 60, 59, true},
        BoundaryCase{"Sixty60", 0, 48000, 1.0 / 60, 60, false},
        BoundaryCase{"LaterStart59", 2.5, 48000, 1.0 / 60, 59, true},
        BoundaryCase{"LaterStart60", 2.5, 48000, 1.0 / 60, 60, false},
        BoundaryCase{"Thirty29", 0, 48000, 1.0 / 30, 29, true},
        BoundaryCase{"Thirty30", 0, 48000, 1.0 / 30, 30, false},
        BoundaryCase{"UnevenDtBefore", 0, 48000, 0.0167, 59, true},  // 0.9853 s
        BoundaryCase{"UnevenDtAfter", 0, 48000, 0.0167, 60, false},  // 1.002 s
        BoundaryCase{"HalfSecondClip", 0, 24000, 0.25, 2, false},
        BoundaryCase{"ZeroAndNegativeDt", 0, 48000, -1.0, 3, true},
        BoundaryCase{"ShortClipLongFrame", 0, 100, 1.0 / 60, 1, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(AudioMixerTime, LoopWrapsWithoutDrift) {
    const int frames = 48000 + 7;  // not a divisor of any frame length
    const AudioClip clip = constantClip(frames, 0.1f);
    Mixer m;
    const VoiceId v = m.createVoice();
    m.play(v, &clip, 1, true);
    m.advance(1.5);
    EXPECT_TRUE(m.isPlaying(v));
    // 1.5 s is 72000 frames, one full pass of 48007 and 23993 into the next.
    EXPECT_EQ(m.position(v), 72000 - frames);

    // An hour of 60 Hz frames, then a long run of uneven ones: positions stay sample-exact.
    Mixer h;
    const VoiceId w = h.createVoice();
    h.play(w, &clip, 1, true);
    for (int i = 0; i < 216000; ++i) h.advance(1.0 / 60);
    EXPECT_EQ(h.clockFrames(), std::int64_t(3600) * 48000);
    EXPECT_EQ(h.position(w), std::int64_t(3600) * 48000 % frames);
    for (int i = 0; i < 100000; ++i) h.advance(0.0167);
    // 0.0167 s is 801.6 frames, and 100000 such steps make 80160000. The 0.6 has to be carried
    // from step to step; dropping it would lose 60000 frames.
    const std::int64_t total = std::int64_t(3600) * 48000 + 80160000;
    EXPECT_EQ(h.clockFrames(), total);
    EXPECT_EQ(h.position(w), total % frames);
    EXPECT_TRUE(h.isPlaying(w));
}

TEST(AudioMixerTime, PlayAgainRestartsAndLoopCanBeTurnedOff) {
    const AudioClip clip = constantClip(48000, 0.1f);
    const AudioClip other = constantClip(1000, 0.2f);
    Mixer m;
    const VoiceId v = m.createVoice();
    m.play(v, &clip, 1, false);
    // The first play has run for 0.6 s. Without a restart the voice would end 0.4 s later, so
    // still playing after another 0.99 s proves it began again.
    m.advance(0.6);
    m.play(v, &clip, 1, false);  // from the start again
    EXPECT_EQ(m.position(v), 0);
    m.advance(0.99);
    EXPECT_TRUE(m.isPlaying(v));
    m.advance(0.01);
    EXPECT_FALSE(m.isPlaying(v));

    // A finished voice plays again; another clip replaces the first.
    m.play(v, &clip, 1, false);
    m.advance(0.5);
    m.play(v, &other, 1, false);
    EXPECT_EQ(m.clip(v), &other);
    // One frame short of the 1000 frames of the second clip; the next single frame ends it.
    m.advance(999.0 / 48000);
    EXPECT_TRUE(m.isPlaying(v));
    m.advance(1.0 / 48000);
    EXPECT_FALSE(m.isPlaying(v));

    // A looping voice told to stop looping ends at the end of the pass it is in.
    m.play(v, &clip, 1, true);
    // 2.25 s is a quarter into the third pass, which leaves 0.75 s. The voice must last through
    // 0.74 s more and end with the last 0.01.
    m.advance(2.25);
    EXPECT_TRUE(m.isPlaying(v));
    m.setLoop(v, false);
    m.advance(0.74);
    EXPECT_TRUE(m.isPlaying(v));
    m.advance(0.01);
    EXPECT_FALSE(m.isPlaying(v));
}

TEST(AudioMixerVoices, IdsAreSmallReusedAndCheckedEverywhere) {
    const AudioClip clip = constantClip(100, 0.1f);
    const AudioClip empty = makeClip({});
    // Room for four voices, so the valid ids are 0 to 3 and the fifth request must return
    // kNoVoice.
    Mixer m(4);
    EXPECT_EQ(m.createVoice(), 0);
    EXPECT_EQ(m.createVoice(), 1);
    EXPECT_EQ(m.createVoice(), 2);
    m.play(1, &clip, 1, true);
    m.destroyVoice(1);
    EXPECT_FALSE(m.isPlaying(1));
    EXPECT_EQ(m.createVoice(), 1);  // the lowest free id comes back, fresh
    EXPECT_FALSE(m.isPlaying(1));
    EXPECT_FLOAT_EQ(m.volume(1), 1.f);
    EXPECT_EQ(m.clip(1), nullptr);
    EXPECT_EQ(m.createVoice(), 3);
    EXPECT_EQ(m.createVoice(), kNoVoice);  // full
    EXPECT_EQ(m.voiceCount(), 4);

    // Ids that are not voices are ignored by every operation.
    for (VoiceId bad : {kNoVoice, 4, 1000, -7}) {
        m.play(bad, &clip, 1, true);
        m.setVolume(bad, 0.5f);
        m.setLoop(bad, true);
        m.stop(bad);
        m.destroyVoice(bad);
        EXPECT_FALSE(m.isPlaying(bad));
    }
    // Id 2 is within range but no longer a voice, so a range check alone isn't enough.
    m.destroyVoice(2);
    m.play(2, &clip, 1, true);
    EXPECT_FALSE(m.isPlaying(2));
    EXPECT_EQ(m.playingCount(), 0);

    // Nothing to play is not playing.
    m.play(0, nullptr, 1, true);
    EXPECT_FALSE(m.isPlaying(0));
    // A looping clip with no frames has nothing to wrap to. Advancing and rendering must still get
    // through it and give silence.
    m.play(0, &empty, 1, true);
    EXPECT_FALSE(m.isPlaying(0));
    m.advance(1);
    std::vector<float> out = renderFrames(m, 64);
    EXPECT_TRUE(silent(out));
}

// ---- the mixer as a virtual device --------------------------------------------------------

struct GainCase {
    float volume, master;
    float gain;  // expected, after clamping
};

class AudioRenderGainTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(AudioRenderGainTest, VolumeAndMasterScaleTheOutput) {
    const GainCase& c = GetParam();
    const AudioClip clip = sineClip(4800, 0.8f);
    Mixer m;
    const VoiceId v = m.createVoice();
    m.setMasterVolume(c.master);
    m.play(v, &clip, c.volume, true);
    // 4800 frames hold exactly 44 periods of 440 Hz, so the RMS isn't disturbed by a part period.
    const std::vector<float> out = renderFrames(m, 4800);
    for (int ch = 0; ch < 2; ++ch) {
        const Level l = levelOf(out, ch);
        EXPECT_NEAR(l.peak, 0.8f * c.gain, 1e-3f);
        EXPECT_NEAR(l.rms, 0.8f / std::sqrt(2.f) * c.gain, 2e-3f);
    }
}

// Volume and master are each held to 0..1 before they are multiplied: a volume of 2 plays as 1, a
// master of -2 as 0. Clamping only the product would let a volume of 2 make up for a low master.
INSTANTIATE_TEST_SUITE_P(AudioGains, AudioRenderGainTest,
                         ::testing::Values(GainCase{1, 1, 1}, GainCase{0.5f, 1, 0.5f},
                                           GainCase{1, 0.25f, 0.25f}, GainCase{0.5f, 0.5f, 0.25f},
                                           GainCase{0, 1, 0}, GainCase{1, 0, 0},
                                           GainCase{2, 1, 1}, GainCase{-1, 1, 0},
                                           GainCase{1, 3, 1}, GainCase{0.5f, -2, 0}));

TEST(AudioRender, VolumeChangesTakeEffectOnAPlayingVoice) {
    const AudioClip clip = constantClip(48000, 0.5f);
    Mixer m;
    const VoiceId v = m.createVoice();
    m.play(v, &clip, 1, false);
    // Looking at the first sample of each render shows that a change applies at once, with no fade
    // between buffers.
    EXPECT_FLOAT_EQ(renderFrames(m, 256)[0], 0.5f);
    m.setVolume(v, 0.5f);
    EXPECT_FLOAT_EQ(renderFrames(m, 256)[0], 0.25f);
    m.setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(renderFrames(m, 256)[0], 0.125f);
    m.setVolume(v, 7);
    EXPECT_FLOAT_EQ(m.volume(v), 1.f);
    // The volume of 7 counts as 1, so only the master of 0.5 is left: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(renderFrames(m, 256)[0], 0.25f);
    // Four renders of 256 frames. Volume changes must not restart the voice or shift its position.
    EXPECT_EQ(m.position(v), 1024);
}

struct SumCase {
    float a, b;
    float expected;
};

class AudioRenderSumTest : public ::testing::TestWithParam<SumCase> {};

TEST_P(AudioRenderSumTest, TwoVoicesSumAndTheLimiterKeepsThemUnderFullScale) {
    const SumCase& c = GetParam();
    const AudioClip ca = constantClip(1000, c.a);
    const AudioClip cb = constantClip(1000, c.b);
    Mixer m;
    const VoiceId va = m.createVoice();
    const VoiceId vb = m.createVoice();
    m.play(va, &ca, 1, false);
    m.play(vb, &cb, 1, false);
    const std::vector<float> out = renderFrames(m, 512);
    // The check includes the first frame, so the limiter must hold a sum such as 0.7 + 0.6 = 1.3
    // from the very start, without an overshoot.
    for (float s : out) ASSERT_NEAR(s, c.expected, 2 * kStep);  // one 16-bit step per voice
}

INSTANTIATE_TEST_SUITE_P(AudioSums, AudioRenderSumTest,
                         ::testing::Values(SumCase{0.3f, 0.4f, 0.7f},
                                           SumCase{0.7f, 0.6f, Mixer::kLimiterCeiling},
                                           SumCase{-0.7f, -0.6f, -Mixer::kLimiterCeiling},
                                           SumCase{0.9f, -0.9f, 0.f},
                                           SumCase{1.f, 1.f, Mixer::kLimiterCeiling}));

// Once the loud sounds end, the limiter lets go: what follows plays at its own level again.
TEST(AudioRender, TheLimiterLetsGoAfterALoudPassage) {
    // The two loud clips last 4800 frames. Until then the sum is 0.8 + 0.8 + 0.5 = 2.1, and
    // afterwards only the 0.5 is left.
    const AudioClip loud = constantClip(4800, 0.8f);
    const AudioClip quiet = constantClip(48000, 0.5f);
    Mixer m;
    const VoiceId a = m.createVoice(), b = m.createVoice(), c = m.createVoice();
    m.play(a, &loud, 1, false);
    m.play(b, &loud, 1, false);
    m.play(c, &quiet, 1, false);
    const std::vector<float> out = renderFrames(m, 24000);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, Mixer::kLimiterCeiling);
    EXPECT_NEAR(out[4000 * 2], Mixer::kLimiterCeiling, 1e-4f);  // 2.1 held at the ceiling
    // The loud part ended 15200 frames earlier. By now the limiter's gain must be back at 1, or
    // the quiet clip would still be pulled down.
    EXPECT_NEAR(out[20000 * 2], 0.5f, 2 * kStep);  // a third of a second later, untouched
}

TEST(AudioRender, LoopWrapsInsideABuffer) {
    const AudioClip clip = rampClip(100);
    Mixer m;
    const VoiceId v = m.createVoice();
    m.play(v, &clip, 1, true);
    // 250 frames of a 100-frame clip wrap twice inside one buffer and stop at 250 - 200 = 50. The
    // ramp would reveal a frame skipped or repeated at either wrap.
    const std::vector<float> out = renderFrames(m, 250);
    for (int i = 0; i < 250; ++i) {
        ASSERT_FLOAT_EQ(out[std::size_t(i) * 2], heard(clip.samples[std::size_t(i % 100) * 2])) << i;
        ASSERT_FLOAT_EQ(out[std::size_t(i) * 2 + 1], heard(clip.samples[std::size_t(i % 100) * 2 + 1])) << i;
    }
    EXPECT_EQ(m.position(v), 50);
    EXPECT_TRUE(m.isPlaying(v));
}

TEST(AudioRender, EndsMidBufferAndStopSilencesAtOnce) {
    const AudioClip clip = rampClip(1000);
    Mixer m;
    const VoiceId v = m.createVoice();
    m.play(v, &clip, 1, false);
    std::vector<float> first = renderFrames(m, 512);
    std::vector<float> second = renderFrames(m, 512);
    EXPECT_FLOAT_EQ(second[0], heard(clip.samples[512 * 2]));
    // 1000 - 512 = 488 frames remain for the second buffer, so index 487 is the clip's last frame
    // and silence starts at 488.
    EXPECT_FLOAT_EQ(second[487 * 2], heard(clip.samples[999 * 2]));
    EXPECT_TRUE(std::all_of(second.begin() + 488 * 2, second.end(), [](float s) { return s == 0.f; }));
    EXPECT_FALSE(m.isPlaying(v));

    m.play(v, &clip, 1, true);
    first = renderFrames(m, 100);
    EXPECT_FALSE(silent(first));
    m.stop(v);
    EXPECT_FALSE(m.isPlaying(v));
    // Stopping leaves no tail: the next buffer is zero from its first sample.
    EXPECT_TRUE(silent(renderFrames(m, 512)));
}

// ---- the hand-off to the audio thread (driven here by hand) -------------------------------

TEST(AudioBridge, PlayIsHeardInTheNextBuffer) {
    const AudioClip clip = rampClip(48000);
    Mixer m;
    MixerBridge bridge;
    // From here on, what is done to the mixer also reaches the bridge, whose renderBuffer plays it
    // on a mixer copy of its own.
    bridge.attach(m);
    const VoiceId v = m.createVoice();
    std::vector<float> out(AudioDevice::kBufferFrames * 2);
    bridge.renderBuffer(out.data(), AudioDevice::kBufferFrames);
    EXPECT_TRUE(silent(out));
    // Zero means nothing is sounding. Otherwise the value is the number of the buffer in which
    // sound began, which is why it reads 2 below.
    EXPECT_EQ(bridge.audibleSince(), 0u);

    m.play(v, &clip, 1, false);
    bridge.renderBuffer(out.data(), AudioDevice::kBufferFrames);
    EXPECT_FLOAT_EQ(out[0], heard(clip.samples[0]));  // from the first sample of this buffer
    EXPECT_EQ(bridge.buffersRendered(), 2u);
    EXPECT_EQ(bridge.audibleSince(), 2u);

    m.stop(v);
    bridge.renderBuffer(out.data(), AudioDevice::kBufferFrames);
    EXPECT_TRUE(silent(out));
    EXPECT_EQ(bridge.audibleSince(), 0u);
}

// The audio thread's copy must render exactly what the game's mixer would, whatever the
// order of operations, and even when the ring overflows and commands wait in the backlog.
TEST(AudioBridge, AudioCopyRendersLikeTheGameMixer) {
    const AudioClip a = rampClip(700);
    const AudioClip b = sineClip(3000, 0.6f);
    for (bool overflow : {false, true}) {
        Mixer game(64);
        Mixer reference(64);  // rendered directly, as a headless test would
        MixerBridge bridge;
        const VoiceId early = game.createVoice();
        reference.createVoice();
        game.play(early, &b, 0.5f, true);
        reference.play(early, &b, 0.5f, true);
        bridge.attach(game);  // a voice already playing carries on

        if (overflow) {
            // Thousands of commands with no buffer rendered in between.
            for (int i = 0; i < 1500; ++i) {
                game.setVolume(early, float(i % 10) / 10.f);
                reference.setVolume(early, float(i % 10) / 10.f);
            }
            EXPECT_GT(bridge.backlog(), 0u);
        }
        std::vector<float> got(512 * 2), want(512 * 2);
        // Let the audio side catch up; while it lags, its output may differ.
        for (int i = 0; i < 10 && bridge.backlog() > 0; ++i) {
            game.advance(1.0 / 60);
            bridge.renderBuffer(got.data(), 512);
            // The reference renders a buffer for each one the bridge does, so the two stay at the
            // same position while volumes lag. Without overflow the backlog is empty and this loop
            // doesn't run.
            reference.render(want.data(), 512);
        }
        ASSERT_EQ(bridge.backlog(), 0u);
        bridge.renderBuffer(got.data(), 512);
        reference.render(want.data(), 512);
        // The floats are compared for exact equality: the same state and the same steps must give
        // the same bits.
        ASSERT_EQ(got, want) << (overflow ? "after overflow" : "attached mid-play");
        std::mt19937 rng(7);
        std::vector<VoiceId> voices{early};
        for (int round = 0; round < 200; ++round) {
            const unsigned r = rng() % 8;
            const VoiceId pick = voices[rng() % voices.size()];
            // Applies one operation to both mixers. Only the game's one passes through the bridge,
            // so a lost or reordered command shows up as a difference in sound.
            auto both = [&](auto op) { op(game); op(reference); };
            switch (r) {
                case 0: {
                    const VoiceId n = game.createVoice();
                    ASSERT_EQ(reference.createVoice(), n);
                    // After many rounds the 64 voices may be used up. kNoVoice isn't kept, so
                    // picks come only from real voices.
                    if (n != kNoVoice) voices.push_back(n);
                    break;
                }
                case 1: {
                    // The random choices are made once, outside the shared operation; drawing
                    // inside it would give the two mixers different clips.
                    const AudioClip* clip = (rng() & 1) ? &a : &b;
                    const bool loop = (rng() & 1) != 0;
                    both([&](Mixer& x) { x.play(pick, clip, 0.7f, loop); });
                    break;
                }
                case 2: both([&](Mixer& x) { x.stop(pick); }); break;
                case 3: both([&](Mixer& x) { x.setVolume(pick, 0.3f); }); break;
                case 4: both([&](Mixer& x) { x.setLoop(pick, true); }); break;
                case 5: both([&](Mixer& x) { x.setMasterVolume(0.8f); }); break;
                case 6:
                    // The last voice is never destroyed, so picking with a remainder by the list's
                    // size can't divide by zero.
                    if (voices.size() > 1) {
                        both([&](Mixer& x) { x.destroyVoice(voices.back()); });
                        voices.pop_back();
                    }
                    break;
                default: break;
            }
            // The game's clock moves 800 frames a round while only 512 are rendered. The output
            // must match all the same, so the audio copy has to go by its own positions and not
            // the game's.
            game.advance(1.0 / 60);  // the game's own clock; lets the backlog drain
            bridge.renderBuffer(got.data(), 512);
            reference.render(want.data(), 512);
            ASSERT_EQ(got, want) << "round " << round << (overflow ? " (after overflow)" : "");
        }
        // Equal sound could hide a difference in silent voices, so the state of the copy is
        // compared as well.
        for (VoiceId v : voices) {
            EXPECT_EQ(bridge.audioMixer().isVoice(v), reference.isVoice(v));
            EXPECT_FLOAT_EQ(bridge.audioMixer().volume(v), reference.volume(v));
            EXPECT_EQ(bridge.audioMixer().clip(v), reference.clip(v));
        }
    }
}

TEST(AudioBridge, MixerMayGoFirst) {
    MixerBridge bridge;
    {
        // The mixer is destroyed while still attached. The bridge must learn of it, render on
        // without it and accept a detach that has nothing left to do.
        Mixer m;
        bridge.attach(m);
        m.createVoice();
    }
    EXPECT_FALSE(bridge.attached());
    std::vector<float> out(64 * 2);
    bridge.renderBuffer(out.data(), 64);  // still safe to run the callback
    bridge.detach();
}

// ---- the SDL device ---------------------------------------------------------------------

// Waits for the audio thread; generous, since a loaded machine may delay it.
template <class F>
bool waitFor(F done) {
    // At least five seconds of one-millisecond waits, ended as soon as the condition holds. It is
    // checked once more after the last wait.
    for (int i = 0; i < 5000; ++i) {
        if (done()) return true;
        SDL_Delay(1);
    }
    return done();
}

// The 0 passed to setenv keeps a driver that the environment already names. The mixer is declared
// before the device, so the device goes first if an ASSERT leaves the test early.
TEST(AudioDevice, PlaysOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const AudioClip clip = constantClip(4800, 0.5f);
    Mixer m;
    const VoiceId early = m.createVoice();
    AudioDevice device;
    std::string error;
    ASSERT_TRUE(device.open(m, error)) << error;
    EXPECT_TRUE(device.isOpen());
    EXPECT_LE(device.bufferFrames(), 512);

    const VoiceId v = m.createVoice();
    EXPECT_NE(v, early);
    m.play(v, &clip, 1, true);
    EXPECT_TRUE(m.isPlaying(v));
    // The device takes buffers at its own pace, so the change is waited for rather than expected
    // at once. The game's mixer, by contrast, reports the voice as playing immediately.
    EXPECT_TRUE(waitFor([&] { return device.bridge().audibleSince() != 0; }));
    m.stop(v);
    EXPECT_TRUE(waitFor([&] { return device.bridge().audibleSince() == 0; }));

    device.close();
    EXPECT_FALSE(device.isOpen());
    // Closing must remove the device from the mixer; otherwise later calls would go to a listener
    // that is no longer running.
    EXPECT_EQ(m.listener(), nullptr);
    // Virtual time carries on without the device.
    m.play(v, &clip, 1, false);
    m.advance(0.05);
    EXPECT_TRUE(m.isPlaying(v));
    m.advance(0.05);
    EXPECT_FALSE(m.isPlaying(v));
}

TEST(AudioDevice, NoSoundCardRunsSilent) {
    // SDL picks its driver when audio starts, so with audio already running the false name set
    // below would have no effect.
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already started elsewhere in this process";
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, because the pointer from getenv may no longer hold the old value once
    // setenv has run.
    const std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "no_such_sound_card", 1);
    const AudioClip clip = constantClip(4800, 0.5f);
    Mixer m;
    AudioDevice device;
    std::string error;
    EXPECT_FALSE(device.open(m, error));
    EXPECT_FALSE(device.isOpen());
    EXPECT_NE(error.find("audio"), std::string::npos) << error;
    EXPECT_EQ(m.listener(), nullptr);
    // A failed open must also leave SDL's audio switched off, so that a later attempt starts
    // afresh.
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
    // The old setting is put back before the remaining checks, so later tests in this process find
    // the environment as it was.
    if (old) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");

    const VoiceId v = m.createVoice();
    m.play(v, &clip, 1, false);
    // 0.099 s is 4752 of the clip's 4800 frames, and the last millisecond adds the missing 48. The
    // timing is the same as with a device.
    m.advance(0.099);
    EXPECT_TRUE(m.isPlaying(v));
    m.advance(0.001);
    EXPECT_FALSE(m.isPlaying(v));
}

}  // namespace
}  // namespace eng
