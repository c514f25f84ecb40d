// WAV files (the seeds are WAV; the decoder picks the format by content).
#include "sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzing::decodeSound(data, size, "fx/fuzz.wav");
    return 0;
}
