#include "platform/audio/clip.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/core/file_read.h"

#define STB_VORBIS_HEADER_ONLY
#include "stb/stb_vorbis.h"

namespace eng {

namespace {

// Sound files bigger than this are certainly a mistake in the content, not a sound.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(1) << 30;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
constexpr std::size_t kVorbisArenaStart = std::size_t(256) << 10;
constexpr std::size_t kVorbisArenaMax = std::size_t(64) << 20;

std::uint16_t rd16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t rd32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

// A chunk id as text for messages; a damaged id may hold any byte.
std::string fourcc(const std::uint8_t* p) {
    std::string s = "'";
    for (int i = 0; i < 4; ++i) s += (p[i] >= 32 && p[i] < 127) ? char(p[i]) : '?';
    return s + "'";
}

// Decoded audio at the source's rate and channel count, before conversion: 16-bit sources
// stay 16-bit (`s16`), the others are read as float (`samples`).
struct Pcm {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;      // interleaved, `channels` per frame
    ClipSamples s16;                 // the same, when the source is 16-bit
    bool is16() const { return !s16.empty(); }
};

std::int64_t convertedFrames(std::int64_t frames, int rate) {
    if (rate == kAudioRate) return frames;
    return (frames * kAudioRate + rate / 2) / rate;
}

bool checkFormat(int channels, std::int64_t rate, const std::string& where, std::string& error) {
    if (channels < 1 || channels > 2) {
        error = where + std::to_string(channels) + " channels; only mono and stereo sounds are supported";
        return false;
    }
    if (rate < kMinRate || rate > kMaxRate) {
        error = where + "unsupported sample rate " + std::to_string(rate) + " Hz";
        return false;
    }
    return true;
}

bool checkLength(std::int64_t frames, int rate, const std::string& label, std::string& error) {
    if (convertedFrames(frames, rate) > std::int64_t(kMaxClipSeconds) * kAudioRate) {
        error = label + ": longer than " + std::to_string(kMaxClipSeconds / 60) + " minutes";
        return false;
    }
    return true;
}

// A float level to the stored 16 bits, rounded to nearest; a float file may hold levels
// far past full scale, which are clipped rather than left to wrap around.
std::int16_t toStored(float v) {
    const float c = std::clamp(v, -1.f, 1.f);
    return std::int16_t(std::lround(c * float(kClipFullScale)));
}

// Source rate and channels to 48 kHz stereo. Linear interpolation: the sounds are short
// effects and music played on small speakers, and it keeps every output sample inside
// the source's range. Written straight to 16 bits, so no float copy of the whole clip is
// ever made at 48 kHz.
float level(float v) { return v; }
float level(std::int16_t v) { return float(v) / 32768.f; }

template <class V>
void resample(const V& samples, int ch, int rate, ClipSamples& out) {
    const std::int64_t inFrames = std::int64_t(samples.size()) / ch;
    const std::int64_t outFrames = convertedFrames(inFrames, rate);
    out.resize(std::size_t(outFrames) * kAudioChannels);  // every sample is written below
    if (inFrames == 0) return;
    const auto* src = samples.data();
    for (std::int64_t i = 0; i < outFrames; ++i) {
        const std::int64_t num = i * rate;
        std::int64_t a = num / kAudioRate;
        if (a >= inFrames) a = inFrames - 1;
        const std::int64_t b = std::min(a + 1, inFrames - 1);
        const float t = float(num % kAudioRate) / float(kAudioRate);
        for (int c = 0; c < kAudioChannels; ++c) {
            const int sc = ch == 1 ? 0 : c;
            const float va = level(src[a * ch + sc]);
            const float vb = level(src[b * ch + sc]);
            out[std::size_t(i) * kAudioChannels + std::size_t(c)] = toStored(va + (vb - va) * t);
        }
    }
}

// Full scale is symmetric (kClipFullScale either way): the one 16-bit value below it moves up.
void symmetric(std::int16_t* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) s[i] = std::max<std::int16_t>(s[i], -kClipFullScale);
}

// Mono to both channels, in 16 bits.
void widen(const std::int16_t* in, std::size_t frames, std::int16_t* out) {
    for (std::size_t i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = in[i];
}

void convert(Pcm& in, ClipSamples& out) {
    if (!in.is16()) return resample(in.samples, in.channels, in.rate, out);
    if (in.rate != kAudioRate) return resample(in.s16, in.channels, in.rate, out);
    // The common case, the build's own clips: 48 kHz 16-bit is kept as it is.
    symmetric(in.s16.data(), in.s16.size());
    if (in.channels == kAudioChannels) {
        out = std::move(in.s16);
        return;
    }
    out.resize(in.s16.size() * kAudioChannels);
    widen(in.s16.data(), in.s16.size(), out.data());
}

// ---- WAV ----------------------------------------------------------------------------

bool decodeWav(const std::uint8_t* d, std::size_t size, const std::string& label, Pcm& pcm,
               std::string& error) {
    const std::string at = label + ": ";
    if (size < 12) {
        error = at + "truncated WAV header (" + std::to_string(size) + " bytes)";
        return false;
    }
    // The RIFF size bounds the chunks when it is sane; streaming writers leave it 0 or too big,
    // and some tools append tags after it.
    std::size_t end = size;
    const std::uint64_t riffEnd = std::uint64_t(rd32(d + 4)) + 8;
    if (riffEnd >= 12 && riffEnd < size) end = std::size_t(riffEnd);

    bool haveFmt = false;
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::size_t blockAlign = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataBytes = 0;
    std::size_t dataAt = 0;

    std::size_t pos = 12;
    while (pos + 8 <= end) {
        const std::uint8_t* chunk = d + pos;
        const std::uint32_t chunkSize = rd32(chunk + 4);
        const std::size_t body = pos + 8;
        if (chunkSize > end - body) {
            error = at + "truncated: chunk " + fourcc(chunk) + " at byte " + std::to_string(pos) +
                    " declares " + std::to_string(chunkSize) + " bytes but only " +
                    std::to_string(end - body) + " follow";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFmt) {
            const std::string where = at + "'fmt ' chunk at byte " + std::to_string(pos) + ": ";
            if (chunkSize < 16) {
                error = where + "too short (" + std::to_string(chunkSize) + " bytes)";
                return false;
            }
            const std::uint8_t* f = d + body;
            format = rd16(f);
            channels = rd16(f + 2);
            rate = rd32(f + 4);
            blockAlign = rd16(f + 12);
            bits = rd16(f + 14);
            if (format == 0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the real code opens the sub-format GUID
                if (chunkSize < 40) {
                    error = where + "extensible format but only " + std::to_string(chunkSize) + " bytes";
                    return false;
                }
                format = rd16(f + 24);
            }
            if (format != 1 && format != 3) {
                char code[16];
                std::snprintf(code, sizeof code, "0x%04X", unsigned(format));
                error = where + "unsupported encoding (format code " + code +
                        "); use PCM or float WAV, or Ogg Vorbis";
                return false;
            }
            const bool bitsOk = format == 1 ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                            : (bits == 32 || bits == 64);
            if (!bitsOk) {
                error = where + "unsupported " + std::to_string(bits) + "-bit " +
                        (format == 1 ? "integer" : "float") + " samples";
                return false;
            }
            if (!checkFormat(channels, rate, where, error)) return false;
            if (blockAlign != std::size_t(channels) * std::size_t(bits / 8)) {
                error = where + "block size " + std::to_string(blockAlign) + " does not match " +
                        std::to_string(channels) + " channels of " + std::to_string(bits) + " bits";
                return false;
            }
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
            data = d + body;
            dataBytes = chunkSize;
            dataAt = pos;
        }
        // Chunks are padded to an even size; a missing pad byte at the very end is harmless.
        pos = body + chunkSize + (chunkSize & 1u);
    }
    if (!haveFmt) {
        error = at + "no 'fmt ' chunk (not a complete WAV file)";
        return false;
    }
    if (!data) {
        error = at + "no 'data' chunk (truncated or not a WAV file)";
        return false;
    }
    // A partial frame at the end of the data cannot be played; it is left out.
    const std::size_t frames = dataBytes / blockAlign;
    if (frames == 0) {
        error = at + "'data' chunk at byte " + std::to_string(dataAt) + " holds no samples";
        return false;
    }
    if (!checkLength(std::int64_t(frames), int(rate), label, error)) return false;

    pcm.channels = channels;
    pcm.rate = int(rate);
    const std::size_t count = frames * std::size_t(channels);
    const std::uint8_t* p = data;
    if (format == 1 && bits == 16) {
        pcm.s16.resize(count);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(pcm.s16.data(), p, count * 2);
        } else {
            for (std::size_t i = 0; i < count; ++i, p += 2) pcm.s16[i] = std::int16_t(rd16(p));
        }
        return true;
    }
    pcm.samples.resize(count);
    float* out = pcm.samples.data();
    if (format == 1) {
        switch (bits) {
            case 8:  // unsigned, centred on 128
                for (std::size_t i = 0; i < count; ++i) out[i] = (float(p[i]) - 128.f) / 128.f;
                break;
            case 24:
                for (std::size_t i = 0; i < count; ++i, p += 3) {
                    std::int32_t v = std::int32_t(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                                                  (std::uint32_t(p[2]) << 16));
                    if (v & 0x800000) v -= 0x1000000;
                    out[i] = float(v) / 8388608.f;
                }
                break;
            default:  // 32
                for (std::size_t i = 0; i < count; ++i, p += 4)
                    out[i] = float(double(std::int32_t(rd32(p))) / 2147483648.0);
                break;
        }
    } else if (bits == 32) {
        for (std::size_t i = 0; i < count; ++i, p += 4) {
            const std::uint32_t u = rd32(p);
            float v;
            std::memcpy(&v, &u, sizeof v);
            out[i] = v;
        }
    } else {
        for (std::size_t i = 0; i < count; ++i, p += 8) {
            const std::uint64_t u = std::uint64_t(rd32(p)) | (std::uint64_t(rd32(p + 4)) << 32);
            double v;
            std::memcpy(&v, &u, sizeof v);
            out[i] = float(v);
        }
    }
    return true;
}

// ---- Ogg Vorbis ---------------------------------------------------------------------

// The Ogg page checksum (polynomial 0x04C11DB7, no reflection, starting at zero), eight bytes
// a step: table k holds a byte's remainder k bytes further on. A byte at a time it was most of
// the time to read the tune at start-up.
using OggCrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
constexpr OggCrcTables makeOggCrcTables() {
    OggCrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
        t[0][i] = r;
    }
    for (std::size_t k = 1; k < 8; ++k)
        for (std::size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 24];
    return t;
}
constexpr OggCrcTables kOggCrc = makeOggCrcTables();

std::uint32_t oggCrc(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
    const auto& t = kOggCrc;
    for (; n >= 8; n -= 8, p += 8) {
        const std::uint32_t a = crc ^ (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]);
        crc = t[7][a >> 24] ^ t[6][(a >> 16) & 255] ^ t[5][(a >> 8) & 255] ^ t[4][a & 255] ^ t[3][p[4]] ^ t[2][p[5]] ^
              t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; --n, ++p) crc = (crc << 8) ^ t[0][((crc >> 24) ^ *p) & 0xFF];
    return crc;
}

// stb_vorbis trusts its input more than a loader should, and it cannot tell a cut-off file
// from a short one. Walking the pages first (complete, checksummed, ending with the
// end-of-stream page) turns a truncated or damaged file into a clear error, and means the
// decoder only ever sees intact pages.
// The comment header (the stream's second packet): texts the game never reads, whose lengths
// stb_vorbis believes, writing past its buffers when one claims more than the packet holds. Each
// length must fit in what is left of the packet.
bool checkVorbisComments(const std::vector<std::uint8_t>& p, const std::string& at, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = at + "damaged Vorbis comment header: " + what;
        return false;
    };
    if (p.size() < 7 || p[0] != 3 || std::memcmp(p.data() + 1, "vorbis", 6) != 0)
        return fail("not where the second packet should hold it");
    std::size_t pos = 7;
    auto length = [&](std::uint32_t& n) {
        if (p.size() - pos < 4) return false;
        n = rd32(p.data() + pos);
        pos += 4;
        return true;
    };
    std::uint32_t n = 0;
    if (!length(n) || n > p.size() - pos) return fail("the vendor text runs past the packet's end");
    pos += n;
    std::uint32_t count = 0;
    if (!length(count)) return fail("cut off before the number of comments");
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!length(n) || n > p.size() - pos)
            return fail("comment " + std::to_string(i + 1) + " of " + std::to_string(count) + " runs past the packet's end");
        pos += n;
    }
    if (pos >= p.size()) return fail("cut off before its framing bit");
    return true;
}

bool checkOggPages(const std::uint8_t* d, std::size_t size, const std::string& label,
                   std::string& error) {
    const std::string at = label + ": ";
    std::size_t pos = 0;
    bool lastWasEnd = false;
    int pages = 0;
    // The first two packets (identification, comments), put together from their segments.
    std::vector<std::uint8_t> packet;
    int packets = 0;
    while (pos < size) {
        const std::string page = "Ogg page at byte " + std::to_string(pos);
        const std::size_t left = size - pos;
        if (left < 27) {
            error = at + "truncated " + page + " (header cut off)";
            return false;
        }
        const std::uint8_t* h = d + pos;
        if (std::memcmp(h, "OggS", 4) != 0) {
            error = at + "damaged: no " + page + " where one should begin";
            return false;
        }
        if (h[4] != 0) {
            error = at + page + " has unknown version " + std::to_string(h[4]);
            return false;
        }
        const std::size_t segments = h[26];
        if (left < 27 + segments) {
            error = at + "truncated " + page + " (segment table cut off)";
            return false;
        }
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += h[27 + i];
        const std::size_t pageBytes = 27 + segments + body;
        if (left < pageBytes) {
            error = at + "truncated " + page + " (needs " + std::to_string(pageBytes) + " bytes, " +
                    std::to_string(left) + " remain)";
            return false;
        }
        static constexpr std::uint8_t kZero[4] = {};  // the checksum field counts as zero
        std::uint32_t crc = oggCrc(0, h, 22);
        crc = oggCrc(crc, kZero, 4);
        crc = oggCrc(crc, h + 26, pageBytes - 26);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
        // Fuzzing: random changes never keep a checksum right, so they would never reach the decoder.
        crc = rd32(h + 22);
#endif
        if (crc != rd32(h + 22)) {
            error = at + "damaged " + page + " (checksum mismatch)";
            return false;
        }
        for (std::size_t i = 0, from = 27 + segments; i < segments && packets < 2; from += h[27 + i], ++i) {
            packet.insert(packet.end(), h + from, h + from + h[27 + i]);
            if (h[27 + i] == 255) continue;  // the packet goes on in the next segment
            if (++packets == 2 && !checkVorbisComments(packet, at + "Ogg page at byte " + std::to_string(pos) + ": ", error))
                return false;
            packet.clear();
        }
        lastWasEnd = (h[5] & 0x04) != 0;
        ++pages;
        pos += pageBytes;
    }
    if (pages == 0 || !lastWasEnd) {
        error = at + "truncated: the Ogg stream ends without its last page";
        return false;
    }
    return true;
}

const char* vorbisErrorText(int e) {
    switch (e) {
        case VORBIS_outofmem: return "out of memory";
        case VORBIS_unexpected_eof: return "unexpected end of data";
        case VORBIS_invalid_setup: return "invalid setup header";
        case VORBIS_invalid_stream: return "invalid stream";
        case VORBIS_invalid_first_page: return "invalid first page";
        case VORBIS_bad_packet_type: return "bad packet type";
        case VORBIS_incorrect_stream_serial_number: return "wrong stream serial number";
        case VORBIS_invalid_stream_structure_version: return "unknown stream version";
        case VORBIS_missing_capture_pattern: return "missing capture pattern";
        case VORBIS_feature_not_supported: return "uses a feature the decoder does not support";
        case VORBIS_ogg_skeleton_not_supported: return "Ogg skeleton streams are not supported";
        default: return "not a Vorbis stream";
    }
}

}  // namespace

struct ClipDecoder {
    std::vector<std::uint8_t> bytes;  // the file, kept while the stream is read
    std::vector<char, UninitializedAllocator<char>> arena;  // stb_vorbis clears what it uses
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> v{nullptr, [](stb_vorbis* p) { stb_vorbis_close(p); }};
    int channels = 0;
    int rate = 0;
    std::int64_t written = 0;  // frames of the clip filled so far
    std::vector<std::int16_t> mono;  // a slice of a mono stream, before it is widened
};

namespace {

// Opens a checked Ogg Vorbis stream over `dec.bytes`.
bool openOgg(ClipDecoder& dec, const std::string& label, std::string& error) {
    const std::uint8_t* d = dec.bytes.data();
    const std::size_t size = dec.bytes.size();
    if (!checkOggPages(d, size, label, error)) return false;
    const std::string at = label + ": ";
    // The decoder works inside memory we hand it, grown only if it asks for more: on a
    // damaged stream it neither leaks nor allocates without bound.
    int err = VORBIS_outofmem;
    for (std::size_t bytes = kVorbisArenaStart; !dec.v && err == VORBIS_outofmem && bytes <= kVorbisArenaMax;
         bytes *= 4) {
        dec.arena.clear();
        dec.arena.resize(bytes);
        const stb_vorbis_alloc alloc{dec.arena.data(), int(dec.arena.size())};
        err = 0;
        dec.v.reset(stb_vorbis_open_memory(d, int(size), &err, &alloc));
    }
    if (!dec.v) {
        error = at + "cannot decode Ogg Vorbis: " + vorbisErrorText(err);
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(dec.v.get());
    if (!checkFormat(info.channels, info.sample_rate, at, error)) return false;
    dec.channels = info.channels;
    dec.rate = int(info.sample_rate);
    return true;
}

// Another rate than the mixer's: the whole stream as float, resampled afterwards.
bool decodeOggFloat(ClipDecoder& dec, const std::string& label, Pcm& pcm, std::string& error) {
    pcm.channels = dec.channels;
    pcm.rate = dec.rate;
    const std::int64_t maxFrames = std::int64_t(kMaxClipSeconds) * pcm.rate + 1;
    const unsigned declared = stb_vorbis_stream_length_in_samples(dec.v.get());
    if (declared > 0 && std::int64_t(declared) <= maxFrames)
        pcm.samples.reserve(std::size_t(declared) * std::size_t(pcm.channels));
    std::array<float, 4096> buf;
    const int perCall = int(buf.size()) / pcm.channels * pcm.channels;
    std::int64_t frames = 0;
    for (;;) {
        const int n = stb_vorbis_get_samples_float_interleaved(dec.v.get(), pcm.channels, buf.data(), perCall);
        if (n <= 0) break;
        frames += n;
        if (!checkLength(frames, pcm.rate, label, error)) return false;
        pcm.samples.insert(pcm.samples.end(), buf.begin(), buf.begin() + std::ptrdiff_t(n) * pcm.channels);
    }
    if (frames == 0) {
        error = label + ": Ogg Vorbis stream holds no samples";
        return false;
    }
    return true;
}

// Decodes up to `frames` frames into the clip's samples from dec.written on; the number read.
std::int64_t readSlice(ClipDecoder& dec, AudioClip& clip, std::int64_t frames) {
    const std::int64_t total = clip.frames();
    std::int64_t got = 0;
    while (got < frames && dec.written < total) {
        const int want = int(std::min<std::int64_t>({frames - got, total - dec.written, 4096}));
        std::int16_t* out = clip.samples.data() + std::size_t(dec.written) * kAudioChannels;
        int n = 0;
        if (dec.channels == kAudioChannels) {
            n = stb_vorbis_get_samples_short_interleaved(dec.v.get(), kAudioChannels, out, want * kAudioChannels);
        } else {
            dec.mono.resize(std::size_t(want));
            n = stb_vorbis_get_samples_short_interleaved(dec.v.get(), 1, dec.mono.data(), want);
            if (n > 0) widen(dec.mono.data(), std::size_t(n), out);
        }
        if (n <= 0) {
            // Ended early: the rest stays silent.
            std::fill(clip.samples.begin() + std::ptrdiff_t(dec.written) * kAudioChannels, clip.samples.end(), 0);
            dec.written = total;
            break;
        }
        symmetric(out, std::size_t(n) * kAudioChannels);
        dec.written += n;
        got += n;
    }
    return got;
}

}  // namespace

bool decodeMore(AudioClip& clip, int frames) {
    ClipDecoder* dec = clip.decoder.get();
    if (!dec) return false;
    readSlice(*dec, clip, frames);
    if (dec->written >= clip.frames()) {
        clip.ready.frames.store(-1, std::memory_order_release);
        clip.decoder.reset();
        return false;
    }
    clip.ready.frames.store(dec->written, std::memory_order_release);
    return true;
}

namespace {

std::unique_ptr<AudioClip> newClip(const std::string& resourcePath) {
    auto clip = std::make_unique<AudioClip>();
    clip->path = resourcePath;
    clip->name = clipNameFromPath(resourcePath);
    return clip;
}

// Ogg Vorbis at 48 kHz is decoded straight to 16 bits; a long one only in part, the rest
// left to decodeMore(), so that loading the tune does not hold up the first frame.
std::unique_ptr<AudioClip> loadOgg(const std::uint8_t* d, std::size_t size, const std::string& label,
                                   const std::string& resourcePath, std::string& error) {
    auto dec = std::make_shared<ClipDecoder>();
    dec->bytes.assign(d, d + size);
    if (!openOgg(*dec, label, error)) return nullptr;
    auto clip = newClip(resourcePath);
    if (dec->rate != kAudioRate) {
        Pcm pcm;
        if (!decodeOggFloat(*dec, label, pcm, error)) return nullptr;
        convert(pcm, clip->samples);
        return clip;
    }
    const std::int64_t declared = stb_vorbis_stream_length_in_samples(dec->v.get());
    if (!checkLength(declared, dec->rate, label, error)) return nullptr;
    if (declared > 0) {
        clip->samples.resize(std::size_t(declared) * kAudioChannels);  // filled as it is decoded
        clip->ready.frames.store(0);
        clip->decoder = dec;
        if (readSlice(*dec, *clip, kClipFirstSliceFrames) == 0) {
            error = label + ": Ogg Vorbis stream holds no samples";
            return nullptr;
        }
        if (dec->written >= declared) {
            clip->ready.frames.store(-1);
            clip->decoder.reset();
        } else {
            clip->ready.frames.store(dec->written);
        }
        return clip;
    }
    // No length in the stream's last page: read it all now.
    std::vector<std::int16_t> buf(std::size_t(4096) * dec->channels);
    for (;;) {
        const int n = stb_vorbis_get_samples_short_interleaved(dec->v.get(), dec->channels, buf.data(), int(buf.size()));
        if (n <= 0) break;
        const std::size_t at = clip->samples.size();
        clip->samples.resize(at + std::size_t(n) * kAudioChannels);
        if (dec->channels == kAudioChannels) std::copy_n(buf.data(), std::size_t(n) * kAudioChannels, clip->samples.data() + at);
        else widen(buf.data(), std::size_t(n), clip->samples.data() + at);
        symmetric(clip->samples.data() + at, std::size_t(n) * kAudioChannels);
        if (!checkLength(clip->frames(), dec->rate, label, error)) return nullptr;
    }
    if (clip->frames() == 0) {
        error = label + ": Ogg Vorbis stream holds no samples";
        return nullptr;
    }
    return clip;
}

}  // namespace

std::string clipNameFromPath(const std::string& resourcePath) {
    const std::size_t slash = resourcePath.find_last_of('/');
    return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

std::unique_ptr<AudioClip> loadAudioClipFromMemory(const void* data, std::size_t size,
                                                   const std::string& label,
                                                   const std::string& resourcePath,
                                                   std::string& error) {
    const auto* d = static_cast<const std::uint8_t*>(data);
    if (!d || size == 0) {
        error = label + ": empty file";
        return nullptr;
    }
    if (size > kMaxFileBytes) {
        error = label + ": too large for a sound (" + std::to_string(size) + " bytes)";
        return nullptr;
    }
    Pcm pcm;
    bool ok = false;
    if (size >= 4 && std::memcmp(d, "OggS", 4) == 0) {
        return loadOgg(d, size, label, resourcePath, error);
    } else if (size >= 12 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WAVE", 4) == 0) {
        ok = decodeWav(d, size, label, pcm, error);
    } else if (size < 12 && size >= 4 && std::memcmp(d, "RIFF", 4) == 0) {
        error = label + ": truncated WAV header (" + std::to_string(size) + " bytes)";
    } else if (size >= 4 && (std::memcmp(d, "RIFX", 4) == 0 || std::memcmp(d, "RF64", 4) == 0)) {
        error = label + ": big-endian and RF64 WAV files are not supported";
    } else {
        error = label + ": not a WAV or Ogg Vorbis file";
    }
    if (!ok) return nullptr;

    // A damaged float file may hold NaN or infinity; one such sample would silence (or
    // deafen) the whole mix, so it is made silent here.
    for (float& s : pcm.samples)
        if (!std::isfinite(s)) s = 0.f;

    auto clip = newClip(resourcePath);
    convert(pcm, clip->samples);
    return clip;
}

std::unique_ptr<AudioClip> loadAudioClip(const std::string& file, const std::string& resourcePath,
                                         std::string& error) {
    // A regular file only, and within a limit: a link to a device or a FIFO must be an error,
    // not an endless read or a hang.
    std::vector<char> bytes;
    if (FileRead r = readRegularFile(file, kMaxSoundFileBytes, bytes); !r) {
        if (r.fault == FileReadFault::Missing)
            error = file + ": sound file not found";
        else if (r.fault == FileReadFault::NotRegular)  // "is a folder, not a file": not a sound file
            error = file + ": " + r.why.substr(0, r.why.find(", not a file")) + ", not a sound file";
        else if (r.fault == FileReadFault::TooLarge)
            error = file + ": too large for a sound: " + r.why;
        else
            error = file + ": " + r.why;
        return nullptr;
    }
    return loadAudioClipFromMemory(bytes.data(), bytes.size(), file, resourcePath, error);
}

}  // namespace eng
