// An input script (--script FILE).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<eng::ScriptCommand> commands;
    std::vector<std::string> errors;
    bool ok = eng::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", commands, errors);
    // Result and error list must agree: success with a message traps, and so does failure without
    // one.
    if (ok != errors.empty()) __builtin_trap();
    return 0;
}
