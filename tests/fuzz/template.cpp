// An object template file (templates/NAME.json) against the game's own content.
#include "prototype.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzing::loadPrototype(data, size, true);
    return 0;
}
