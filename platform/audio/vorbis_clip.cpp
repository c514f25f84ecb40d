// Ogg Vorbis clips: the checked file decoded by libvorbisfile from memory, straight to 16 bits,
// a long clip in slices.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "platform/audio/clip_pcm.h"
#include "platform/audio/ogg_pages.h"

namespace eng {

using clip_pcm::Pcm;

namespace {

// ov_read's 16-bit samples in the machine's own byte order.
constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;

// Frames a read asks for at most: the decoder hands out one packet's worth a call anyway.
constexpr int kReadFrames = 4096;

const char* vorbisErrorText(int e) {
    switch (e) {
        case OV_EREAD: return "unexpected end of data";
        case OV_ENOTVORBIS: return "not a Vorbis stream";
        case OV_EVERSION: return "unknown Vorbis version";
        case OV_EBADHEADER: return "invalid Vorbis header";
        case OV_EFAULT: return "internal decoder fault";
        default: return "invalid stream";
    }
}

}  // namespace

struct ClipDecoder {
    std::vector<std::uint8_t> bytes;  // the file, kept while the stream is read
    std::size_t pos = 0;              // where the decoder reads next in `bytes`
    std::int64_t endGranule = -1;     // the last page's granule position
    OggVorbis_File vf{};
    bool open = false;
    int channels = 0;
    int rate = 0;
    std::int64_t written = 0;  // frames of the clip filled so far
    std::vector<std::int16_t> mono;  // a slice of a mono stream, before it is widened

    ClipDecoder() = default;
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;
    ~ClipDecoder() {
        if (open) ov_clear(&vf);
    }
};

namespace {

// The decoder reads the file from memory, front to back. It is given no way to seek: it would
// only use one to look for the stream's length and other chained streams, and the page check
// has found the length and refused a second stream already.
std::size_t readBytes(void* to, std::size_t size, std::size_t count, void* source) {
    auto& dec = *static_cast<ClipDecoder*>(source);
    if (size == 0) return 0;
    const std::size_t n = std::min(size * count, dec.bytes.size() - dec.pos) / size;
    std::memcpy(to, dec.bytes.data() + dec.pos, n * size);
    dec.pos += n * size;
    return n;
}

// Opens a checked Ogg Vorbis stream over `dec.bytes`.
bool openOgg(ClipDecoder& dec, const std::string& label, std::string& error) {
    if (!checkOggPages(dec.bytes.data(), dec.bytes.size(), label, dec.endGranule, error)) return false;
    const std::string at = label + ": ";
    const ov_callbacks io{readBytes, nullptr, nullptr, nullptr};
    const int err = ov_open_callbacks(&dec, &dec.vf, nullptr, 0, io);
    if (err != 0) {
        error = at + "cannot decode Ogg Vorbis: " + vorbisErrorText(err);
        return false;
    }
    dec.open = true;
    const vorbis_info* info = ov_info(&dec.vf, -1);
    if (!clip_pcm::checkFormat(info->channels, info->rate, at, error)) return false;
    dec.channels = info->channels;
    dec.rate = int(info->rate);
    return true;
}

// Up to `frames` frames (at most kReadFrames) of 16-bit samples at `out`, interleaved as the
// stream is; the number read, 0 at the end. A gap in the stream is skipped over.
int readShorts(ClipDecoder& dec, std::int16_t* out, int frames) {
    const int frameBytes = 2 * dec.channels;
    for (int gaps = 0; gaps < 64; ++gaps) {
        int link = 0;
        const long n = ov_read(&dec.vf, reinterpret_cast<char*>(out), frames * frameBytes, kBigEndian, 2, 1, &link);
        if (n == OV_HOLE) continue;
        return n > 0 ? int(n / frameBytes) : 0;
    }
    return 0;
}

// Another rate than the mixer's: the whole stream as float, resampled afterwards.
bool decodeOggFloat(ClipDecoder& dec, const std::string& label, Pcm& pcm, std::string& error) {
    pcm.channels = dec.channels;
    pcm.rate = dec.rate;
    const std::int64_t maxFrames = std::int64_t(kMaxClipSeconds) * pcm.rate + 1;
    const std::int64_t declared = dec.endGranule;
    if (declared > 0 && declared <= maxFrames) pcm.samples.reserve(std::size_t(declared) * std::size_t(pcm.channels));
    std::int64_t frames = 0;
    for (int gaps = 0; gaps < 64;) {
        float** planes = nullptr;
        int link = 0;
        const long n = ov_read_float(&dec.vf, &planes, kReadFrames, &link);
        if (n == OV_HOLE) {
            ++gaps;
            continue;
        }
        if (n <= 0) break;
        frames += n;
        if (!clip_pcm::checkLength(frames, pcm.rate, label, error)) return false;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(planes[c][i]);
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
        const int want = int(std::min<std::int64_t>({frames - got, total - dec.written, kReadFrames}));
        std::int16_t* out = clip.samples.data() + std::size_t(dec.written) * kAudioChannels;
        int n = 0;
        if (dec.channels == kAudioChannels) {
            n = readShorts(dec, out, want);
        } else {
            dec.mono.resize(std::size_t(want));
            n = readShorts(dec, dec.mono.data(), want);
            if (n > 0) clip_pcm::widen(dec.mono.data(), std::size_t(n), out);
        }
        if (n <= 0) {
            // Ended early: the rest stays silent.
            std::fill(clip.samples.begin() + std::ptrdiff_t(dec.written) * kAudioChannels, clip.samples.end(), 0);
            dec.written = total;
            break;
        }
        clip_pcm::symmetric(out, std::size_t(n) * kAudioChannels);
        dec.written += n;
        got += n;
    }
    return got;
}

// No length in the stream: all of it now.
bool decodeWhole(ClipDecoder& dec, AudioClip& clip, const std::string& label, std::string& error) {
    std::vector<std::int16_t> buf(std::size_t(kReadFrames) * std::size_t(dec.channels));
    for (;;) {
        const int n = readShorts(dec, buf.data(), kReadFrames);
        if (n <= 0) break;
        const std::size_t at = clip.samples.size();
        clip.samples.resize(at + std::size_t(n) * kAudioChannels);
        if (dec.channels == kAudioChannels) std::copy_n(buf.data(), std::size_t(n) * kAudioChannels, clip.samples.data() + at);
        else clip_pcm::widen(buf.data(), std::size_t(n), clip.samples.data() + at);
        clip_pcm::symmetric(clip.samples.data() + at, std::size_t(n) * kAudioChannels);
        if (!clip_pcm::checkLength(clip.frames(), dec.rate, label, error)) return false;
    }
    if (clip.frames() == 0) {
        error = label + ": Ogg Vorbis stream holds no samples";
        return false;
    }
    return true;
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

namespace clip_pcm {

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
    // The length is the last page's granule position, as the content build writes it. (The
    // decoder's own total would take a first page's as where the stream starts instead, which
    // for a one-page stream whose end claims too much would move its start.)
    const std::int64_t declared = dec->endGranule;
    if (declared <= 0) return decodeWhole(*dec, *clip, label, error) ? std::move(clip) : nullptr;
    if (!checkLength(declared, dec->rate, label, error)) return nullptr;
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

}  // namespace clip_pcm

}  // namespace eng
