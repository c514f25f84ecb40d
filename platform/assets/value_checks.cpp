// `--check`'s look at the values the game registers checks for: where each value was set while
// a scene was read, and each scene's last values put to the game's checks.
#include <map>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "platform/scene/engine.h"

namespace eng {

namespace {
// Class name -> its checked fields and their checks.
std::map<std::string, std::vector<std::pair<std::string, Assets::ValueCheck>>, std::less<>>& valueChecks() {
    static std::map<std::string, std::vector<std::pair<std::string, Assets::ValueCheck>>, std::less<>> checks;
    return checks;
}
}  // namespace

bool Assets::addValueCheck(std::string className, std::string field, ValueCheck check) {
    valueChecks()[std::move(className)].emplace_back(std::move(field), std::move(check));
    return true;
}

void Assets::noteCheckedValues(const nlohmann::json& fields, const LoadContext& ctx, const ClassInfo& cls,
                               const Component& comp, bool whole) {
    if (parsing_.empty()) return;
    auto it = valueChecks().find(cls.name);
    if (it == valueChecks().end()) return;
    const std::string place = ctx.file() + ": " + ctx.place();
    for (auto& [field, check] : it->second) {
        // A field the file leaves out is a fault of the component that should have set it.
        if (fields.is_object() && fields.contains(field))
            parsing_.back()->checkedValues.push_back({&comp, field, place + "/" + field});
        else if (whole)
            parsing_.back()->checkedValues.push_back({&comp, field, place});
    }
}

void Assets::checkValues(const Prototype& scene, std::vector<std::string>& errors) const {
    // The last place each value was set, in the order of the file.
    std::set<std::pair<const Component*, std::string>> seen;
    std::vector<const Prototype::CheckedValue*> last;
    for (auto v = scene.checkedValues.rbegin(); v != scene.checkedValues.rend(); ++v)
        if (seen.insert({v->component, v->field}).second) last.insert(last.begin(), &*v);
    for (const Prototype::CheckedValue* v : last) {
        const ClassInfo* cls = Registry::instance().find(std::type_index(typeid(*v->component)));
        auto it = cls ? valueChecks().find(cls->name) : valueChecks().end();
        if (it == valueChecks().end()) continue;
        for (auto& [field, check] : it->second) {
            if (field != v->field) continue;
            std::string problem = check(*v->component);
            if (problem.empty()) continue;
            // Set in a template the scene places: the scene is named first, as its other faults are.
            const bool inScene = v->where.compare(0, scene.file.size() + 2, scene.file + ": ") == 0;
            errors.push_back((inScene ? "" : scene.file + ": ") + v->where + ": " + problem);
        }
    }
}

}  // namespace eng
