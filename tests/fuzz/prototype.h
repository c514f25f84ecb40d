// Scene and template files: read as the loader reads them, then placed in the scene and played
// for a frame, as a scene load would.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzing {
void loadPrototype(const uint8_t* data, std::size_t size, bool isTemplate);
}
