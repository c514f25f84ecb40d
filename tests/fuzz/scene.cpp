// A scene file (scenes/NAME.json) against the game's own content.
#include "prototype.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzing::loadPrototype(data, size, false);
    return 0;
}
