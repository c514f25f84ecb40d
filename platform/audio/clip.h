// Sound clips: decoded once, at load, to the mixer's own rate and channels, so that playing
// a clip never decodes, resamples or allocates.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/uninitialized.h"

namespace eng {

// The one format clips are kept in: 48 kHz, stereo, interleaved (left, right), 16-bit
// signed. Half the memory of float, and as much as small speakers can tell apart; the mixer
// works in float.
inline constexpr int kAudioRate = 48000;
inline constexpr int kAudioChannels = 2;

// A sample of 1.0 is stored as this; the mixer hears a stored s as s / 32768.
inline constexpr int kClipFullScale = 32767;

// Longer sources are refused at load: a clip lives in memory for the whole run.
inline constexpr int kMaxClipSeconds = 15 * 60;

// What is left to decode of a long clip (opaque; see decodeMore).
struct ClipDecoder;

// A clip decoded in slices sets its whole length aside at load, uncleared: pages not yet decoded
// cost nothing until their sound is.
using ClipSamples = std::vector<std::int16_t, UninitializedAllocator<std::int16_t>>;

struct AudioClip {
    std::string path;                   // resource path, e.g. "fx/toque1"
    std::string name;                   // last part of the path, "toque1"
    ClipSamples samples;                // kAudioChannels per frame, kAudioRate frames per second

    // A long Ogg clip is decoded in slices: its samples have their full length from the
    // start, silent past `ready` frames until decodeMore() fills them. The audio thread reads
    // `ready` (acquire) and never the samples past it. -1: every frame is there.
    struct Ready {
        std::atomic<std::int64_t> frames{-1};
        Ready() = default;
        Ready(const Ready& o) : frames(o.frames.load()) {}
        Ready& operator=(const Ready& o) {
            frames.store(o.frames.load());
            return *this;
        }
    } ready;
    std::shared_ptr<ClipDecoder> decoder;  // set while frames remain to decode

    int frames() const { return static_cast<int>(samples.size() / kAudioChannels); }
    double length() const { return static_cast<double>(frames()) / kAudioRate; }
    std::int64_t readyFrames() const {
        const std::int64_t r = ready.frames.load(std::memory_order_acquire);
        return r < 0 ? frames() : r;
    }
    bool complete() const { return readyFrames() >= frames(); }
};

// Frames decoded at load, before the rest is left to decodeMore: a quarter of a second, far
// more than the first buffers of sound need, and quick (about 0.4 ms) for a scene load that
// names dozens of clips.
inline constexpr int kClipFirstSliceFrames = kAudioRate / 4;

// Decodes up to `frames` more frames of a clip loaded in slices; returns true while frames
// remain. A stream that ends short of its declared length leaves the rest silent.
bool decodeMore(AudioClip& clip, int frames);

// "fx/toque1" -> "toque1"; "toque1" -> "toque1".
std::string clipNameFromPath(const std::string& resourcePath);

// Loads a WAV (8, 16, 24 or 32-bit integer PCM, 32 or 64-bit float; mono or stereo; any
// rate) or an Ogg Vorbis file, chosen by its content, not its extension. Mono is copied to
// both channels; other rates are resampled to 48 kHz by linear interpolation; levels past
// full scale are clipped to it. 16-bit sound at 48 kHz is taken as it is, never through
// float. An Ogg clip at 48 kHz longer than kClipFirstSliceFrames comes back with only that
// much decoded and the rest left to decodeMore().
// On failure returns nullptr and sets `error` to "FILE: what is wrong (and where)".
std::unique_ptr<AudioClip> loadAudioClip(const std::string& file, const std::string& resourcePath,
                                         std::string& error);

// The same from bytes already in memory; `label` stands for the file in error messages.
std::unique_ptr<AudioClip> loadAudioClipFromMemory(const void* data, std::size_t size,
                                                   const std::string& label,
                                                   const std::string& resourcePath,
                                                   std::string& error);

}  // namespace eng
