#include "platform/audio/clip_pcm.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng::clip_pcm {

namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

std::int64_t convertedFrames(std::int64_t frames, int rate) {
    if (rate == kAudioRate) return frames;
    return (frames * kAudioRate + rate / 2) / rate;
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

}  // namespace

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

void symmetric(std::int16_t* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) s[i] = std::max<std::int16_t>(s[i], -kClipFullScale);
}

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

std::unique_ptr<AudioClip> newClip(const std::string& resourcePath) {
    auto clip = std::make_unique<AudioClip>();
    clip->path = resourcePath;
    clip->name = clipNameFromPath(resourcePath);
    return clip;
}

}  // namespace eng::clip_pcm
