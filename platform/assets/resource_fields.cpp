// Field types that name resources: a sprite, a sound clip, and an object reference that may
// name a template ({"template": "NAME"}), each read through the assets of the file's engine.
#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "platform/audio/clip.h"
#include "platform/render/image.h"
#include "platform/scene/engine.h"

namespace eng {

// Takes an object or a string. Anything else has to be turned away by the caller, because
// get<std::string>() throws on it.
GameObject* resolveObjectRef(const json& v, LoadContext& ctx) {
    if (v.is_object()) {
        // No second key is allowed: {"template": "coin", "layer": 2} is refused, not read with the
        // layer dropped.
        if (v.size() != 1 || !v.contains("template") || !v["template"].is_string()) {
            ctx.error("expected an object path or {\"template\": \"name\"}");
            return nullptr;
        }
        std::string name = v["template"].get<std::string>();
        std::vector<std::string> errors;
        const GameObject* t = ctx.assets().objectTemplate(name, errors);
        if (!t) {
            // Only the first error is passed on, and there may be none, as for a template that
            // holds no objects.
            ctx.error("template \"" + name + "\" cannot be loaded" + (errors.empty() ? "" : ": " + errors.front()));
            return nullptr;
        }
        // The field takes a plain pointer, but this is the cached prototype shared by all who name
        // the template. A change made through it would show in later clones.
        return const_cast<GameObject*>(t);
    }
    std::string path = v.get<std::string>();
    GameObject* go = ctx.findByPath(path);
    if (!go) ctx.error("no object \"" + path + "\" in this file");
    return go;
}

// null clears the field, while a fault leaves it untouched because `set` is not called.
void FieldTraits<const Image*>::read(const json& v, LoadContext& ctx, const std::function<void(const Image*)>& set) {
    if (v.is_null()) return set(nullptr);
    if (!v.is_string()) return ctx.error(std::string("expected a sprite path or null, got ") + jsonTypeName(v));
    std::string e;
    const Image* img = ctx.assets().sprite(v.get<std::string>(), e);
    if (!img) return ctx.error(e);
    set(img);
}

// Writes the path, or null for no sprite, which are the two forms read accepts.
void FieldTraits<const Image*>::write(const Image* v, json& out) { out = v ? json(v->path) : json(nullptr); }

void FieldTraits<const AudioClip*>::read(const json& v, LoadContext& ctx,
                                         const std::function<void(const AudioClip*)>& set) {
    if (v.is_null()) return set(nullptr);
    if (!v.is_string()) return ctx.error(std::string("expected a sound clip path or null, got ") + jsonTypeName(v));
    std::string e;
    // The context goes along because a sound may still be loading when this returns; a fault in it
    // can then surface only at the end of parsePrototype.
    const AudioClip* c = ctx.assets().clip(v.get<std::string>(), e, ctx);
    if (!c) return ctx.error(e);
    set(c);
}

void FieldTraits<const AudioClip*>::write(const AudioClip* v, json& out) { out = v ? json(v->path) : json(nullptr); }

template FieldInfo valueField<const Image*>(std::string, FieldGetter<const Image*>, FieldSetter<const Image*>);
template FieldInfo valueField<const AudioClip*>(std::string, FieldGetter<const AudioClip*>,
                                                FieldSetter<const AudioClip*>);

}  // namespace eng
