// What the clip readers (WAV, Ogg Vorbis) share: decoded sound at the source's own rate and
// channels, the checks every source passes, and the conversion to the clips' one format.
// For the readers in platform/audio only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip.h"

namespace eng::clip_pcm {

// Decoded audio at the source's rate and channel count, before conversion: 16-bit sources
// stay 16-bit (`s16`), the others are read as float (`samples`).
struct Pcm {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;      // interleaved, `channels` per frame
    ClipSamples s16;                 // the same, when the source is 16-bit
    bool is16() const { return !s16.empty(); }
};

// Mono or stereo at a rate the mixer can take; else false with `error` = `where` + what is wrong.
bool checkFormat(int channels, std::int64_t rate, const std::string& where, std::string& error);
// Within kMaxClipSeconds once at 48 kHz; else false with `error` naming `label`.
bool checkLength(std::int64_t frames, int rate, const std::string& label, std::string& error);

// Full scale is symmetric (kClipFullScale either way): the one 16-bit value below it moves up.
void symmetric(std::int16_t* s, std::size_t n);
// Mono to both channels, in 16 bits.
void widen(const std::int16_t* in, std::size_t frames, std::int16_t* out);
// Any rate and channels to the clip format (48 kHz 16-bit is kept as it is, moved).
void convert(Pcm& in, ClipSamples& out);

std::unique_ptr<AudioClip> newClip(const std::string& resourcePath);

// Ogg Vorbis (vorbis_clip.cpp): a checked stream, decoded in part or whole (see loadAudioClip).
std::unique_ptr<AudioClip> loadOgg(const std::uint8_t* d, std::size_t size, const std::string& label,
                                   const std::string& resourcePath, std::string& error);

}  // namespace eng::clip_pcm
