// The settings file: what is read is written back as the same values.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::map<std::string, int32_t> values;
    std::vector<std::string> dropped;
    if (!eng::parseSettingsText(std::string(reinterpret_cast<const char*>(data), size), values, dropped)) return 0;
    std::map<std::string, int32_t> again;
    std::vector<std::string> droppedAgain;
    if (!eng::parseSettingsText(eng::settingsText(values), again, droppedAgain) || again != values ||
        !droppedAgain.empty())
        __builtin_trap();
    return 0;
}
