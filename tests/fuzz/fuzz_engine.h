// What the content fuzz targets share: one engine over the built game content, so that
// templates, sprites, sounds and state machines that fuzzed files name resolve as in the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/engine.h"

namespace fuzzing {

// The engine, made on first use. TOYBOX_FUZZ_ASSETS overrides the built content folder.
eng::Engine& engine();

// The JSON of a content file, read as the game reads it (eng::parseJson): false when the text is
// no JSON the game takes, which the game reports; anything else thrown is a finding.
bool readJson(const uint8_t* data, std::size_t size, nlohmann::json& out);

// Destroys every object in the scene, so each input starts from an empty one.
void clearScene();

// Stops the run (a finding) when an object's place, turn or size is not a finite number: the
// loaders refuse such numbers, so one that appears came from the engine itself.
void expectFiniteTransforms();

inline std::string text(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzing
