// Pictures (NAME.png): an accepted one holds every pixel it claims.
#include <cstdint>
#include <string>

#include "platform/render/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string error;
    auto img = eng::loadImageFromMemory(data, size, "fuzz.png", "fuzz", error);
    if (!img) {
        // A refusal must name the file in its message.
        if (error.find("fuzz.png") == std::string::npos) __builtin_trap();
        return 0;
    }
    // A 3 x 2 picture must hold exactly 24 bytes. The cast widens the product before it could
    // overflow int.
    if (img->width <= 0 || img->height <= 0 ||
        img->rgba.size() != static_cast<std::size_t>(img->width) * img->height * 4)
        __builtin_trap();
    return 0;
}
