// The sound decoders: a clip they accept is whole stereo frames, no longer than a clip may be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio/clip.h"

namespace fuzzing {

inline void decodeSound(const uint8_t* data, std::size_t size, const char* label) {
    std::string error;
    auto clip = eng::loadAudioClipFromMemory(data, size, label, "fx/fuzz", error);
    if (!clip) {
        if (error.find(label) == std::string::npos) __builtin_trap();  // the message names the file
        return;
    }
    if (clip->samples.size() % eng::kAudioChannels != 0 ||
        clip->frames() > (eng::kMaxClipSeconds + 1) * eng::kAudioRate)
        __builtin_trap();
}

}  // namespace fuzzing
