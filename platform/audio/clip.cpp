/*
 * Turns a sound file, or its bytes in memory, into an AudioClip. The file is read whole, then the
 * first bytes choose the decoder, whatever the file's name says: Ogg data is handed over to
 * clip_pcm entirely, while WAV data is unpacked here into a Pcm, cleared of non-finite samples and
 * converted into the clip. Each refusal returns null and leaves a message that starts with the
 * label, which for a file is its path.
 */
#include "platform/audio/clip.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/core/file_read.h"

#include "platform/audio/clip_pcm.h"

namespace eng {

using clip_pcm::Pcm;

namespace {

// Sound files bigger than this are certainly a mistake in the content, not a sound.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(1) << 30;

// Built byte by byte, low byte first, so the host's byte order and the pointer's alignment do not
// matter: 0x44 0xAC gives 0xAC44, 44100. The caller must have checked that the bytes are there.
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

// ---- WAV ----------------------------------------------------------------------------

bool decodeWav(const std::uint8_t* d, std::size_t size, const std::string& label, Pcm& pcm,
               std::string& error) {
    // First the chunks are walked and checked, then the samples are unpacked. Nothing is written
    // to pcm until every check has passed.
    const std::string at = label + ": ";
    if (size < 12) {
        error = at + "truncated WAV header (" + std::to_string(size) + " bytes)";
        return false;
    }
    // The RIFF size bounds the chunks when it is sane; streaming writers leave it 0 or too big,
    // and some tools append tags after it.
    std::size_t end = size;
    // Added in 64 bits, since a size field of 0xFFFFFFFF plus 8 would wrap to 7 in 32. In a file
    // of 1000 bytes a field of 792 ends the walk at 800; a field of 0 gives 8, less than the
    // header itself, so the full size stands.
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
    // Fewer than 8 bytes left cannot hold a chunk header and are ignored. The condition also keeps
    // end - body below from going under zero.
    while (pos + 8 <= end) {
        const std::uint8_t* chunk = d + pos;
        const std::uint32_t chunkSize = rd32(chunk + 4);
        const std::size_t body = pos + 8;
        // Compared with what is left rather than by adding to the position, so a huge declared
        // size cannot overflow. It applies to every chunk, even one after the samples.
        if (chunkSize > end - body) {
            error = at + "truncated: chunk " + fourcc(chunk) + " at byte " + std::to_string(pos) +
                    " declares " + std::to_string(chunkSize) + " bytes but only " +
                    std::to_string(end - body) + " follow";
            return false;
        }
        // The first 'fmt ' chunk counts; a later one is skipped like an unknown chunk.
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
                // The sub-format GUID takes bytes 24 to 39 of the chunk, hence the 40 asked for
                // above; its first two bytes hold the code that is checked from here on.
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
            if (!clip_pcm::checkFormat(channels, rate, where, error)) return false;
            // 16-bit stereo must have blocks of 2 * 2 = 4 bytes. The frame count divides by this
            // size while the loops below step by bits / 8, so the two must agree or the loops
            // could run past the data.
            if (blockAlign != std::size_t(channels) * std::size_t(bits / 8)) {
                error = where + "block size " + std::to_string(blockAlign) + " does not match " +
                        std::to_string(channels) + " channels of " + std::to_string(bits) + " bits";
                return false;
            }
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
            // Only remembered here, because the format needed to read it may come in a later
            // chunk.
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
    // Also reached when the data is shorter than one frame: 3 bytes in blocks of 4 make 0 frames.
    if (frames == 0) {
        error = at + "'data' chunk at byte " + std::to_string(dataAt) + " holds no samples";
        return false;
    }
    // Checked before the sample buffers are sized by the frame count.
    if (!clip_pcm::checkLength(std::int64_t(frames), int(rate), label, error)) return false;

    pcm.channels = channels;
    pcm.rate = int(rate);
    const std::size_t count = frames * std::size_t(channels);
    const std::uint8_t* p = data;
    // 16-bit samples stay integers in pcm.s16; all other widths become floats in pcm.samples. Just
    // one of the two is filled.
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
            // Byte 0 becomes -1, 128 becomes 0 and 255 about 0.992.
            case 8:  // unsigned, centred on 128
                for (std::size_t i = 0; i < count; ++i) out[i] = (float(p[i]) - 128.f) / 128.f;
                break;
            case 24:
                for (std::size_t i = 0; i < count; ++i, p += 3) {
                    std::int32_t v = std::int32_t(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                                                  (std::uint32_t(p[2]) << 16));
                    // Bit 23 is the sign, which the 32-bit value does not carry by itself: FF FF
                    // FF reads as 16777215, and taking off 16777216 gives -1.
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
            // The bits are put together as an integer and copied into the float, which keeps them
            // unchanged. Values outside -1 to 1 pass through here, as do NaN and infinity, which
            // the caller clears.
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

}  // namespace

// "sfx/door/open" gives "open"; a path without a slash is its own name.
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
    // Returns at once, so the clearing of non-finite samples and the conversion below are for WAV
    // only.
    if (size >= 4 && std::memcmp(d, "OggS", 4) == 0) {
        return clip_pcm::loadOgg(d, size, label, resourcePath, error);
    } else if (size >= 12 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WAVE", 4) == 0) {
        ok = decodeWav(d, size, label, pcm, error);
    } else if (size < 12 && size >= 4 && std::memcmp(d, "RIFF", 4) == 0) {
        // A RIFF file cut off before its "WAVE" tag is told apart from a file of another kind, so
        // the message points at the damage.
        error = label + ": truncated WAV header (" + std::to_string(size) + " bytes)";
    } else if (size >= 4 && (std::memcmp(d, "RIFX", 4) == 0 || std::memcmp(d, "RF64", 4) == 0)) {
        error = label + ": big-endian and RF64 WAV files are not supported";
    } else {
        // A RIFF file with a tag other than "WAVE" ends here too.
        error = label + ": not a WAV or Ogg Vorbis file";
    }
    // Every way to get here with ok false has already set the error.
    if (!ok) return nullptr;

    // A damaged float file may hold NaN or infinity; one such sample would silence (or
    // deafen) the whole mix, so it is made silent here.
    for (float& s : pcm.samples)
        if (!std::isfinite(s)) s = 0.f;

    auto clip = clip_pcm::newClip(resourcePath);
    clip_pcm::convert(pcm, clip->samples);
    return clip;
}

std::unique_ptr<AudioClip> loadAudioClip(const std::string& file, const std::string& resourcePath,
                                         std::string& error) {
    // A regular file only, and within a limit: a link to a device or a FIFO must be an error,
    // not an endless read or a hang.
    std::vector<char> bytes;
    // For a folder the reader's text is cut at ", not a file", so "is a folder, not a file" ends
    // as "is a folder, not a sound file". A text without those words is kept whole, since substr
    // then takes everything.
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
