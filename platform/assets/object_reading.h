// What reading an object from a scene or template file shares with placing a template and
// overriding its parts: the object's own values, a component's fields, the class a component
// type names. Only platform/assets/ includes this.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/fields.h"

namespace eng {

class Component;
class GameObject;

namespace object_reading {

// A file of several objects: {"objects": [...]} (a scene, or a template of several).
bool severalObjects(const nlohmann::json& j);
// One of the object's own values (name, tag, layer, active, position, rotation, scale), which a
// placement or an override sets.
bool isValueKey(const std::string& key);
// Name, tag, layer, activity and the transform's values, those the JSON has.
void readObjectHeader(const nlohmann::json& j, LoadContext& ctx, GameObject& go);
// A component's fields as a file sets them: "enabled" and the class's registered fields;
// `typeKey` skips the "type" key of a component written in full.
void readComponentFields(const nlohmann::json& c, LoadContext& ctx, const ClassInfo& cls, Component& comp,
                         bool typeKey);
// The registered component class of that name; null for none, and for Transform, which every
// object has and no file adds.
const ClassInfo* componentClass(const std::string& type);

}  // namespace object_reading
}  // namespace eng
