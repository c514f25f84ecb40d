// The game's own settings files (config/NAME.json: banner ids, ...), kept once read, or read
// afresh with the fault handed back.
#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "platform/core/log.h"

namespace eng {

const nlohmann::json& Assets::config(const std::string& name) {
    auto it = configs_.find(name);
    if (it == configs_.end()) {
        nlohmann::json j;
        std::string e;
        if (!validPath(name) || !readJson(fileFor("config", name, ".json"), j, e)) {
            reportError("config \"" + name + "\": " + (e.empty() ? "not a valid name" : e));
            j = nullptr;
        }
        it = configs_.emplace(name, std::move(j)).first;
    }
    return it->second;
}

bool Assets::readConfig(const std::string& name, nlohmann::json& out, std::string& error) const {
    if (!validPath(name)) {
        error = "config \"" + name + "\": not a valid name";
        return false;
    }
    return readJson(fileFor("config", name, ".json"), out, error);
}

}  // namespace eng
