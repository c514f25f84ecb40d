// Ogg Vorbis files (the seeds are Ogg Vorbis; the decoder picks the format by content).
#include "sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzing::decodeSound(data, size, "fx/fuzz.ogg");
    return 0;
}
