/*
 * Walks an instance's override map path by path, finds the object each path names and checks the
 * shape of what is given for it. Object values are written during the walk, while component fields
 * go onto the binder's queue to be read later. A mistake adds an error line and the walk goes on
 * with the next entry, unless the map itself has the wrong shape.
 */
#include "engine/assets/PrefabOverrides.h"

#include "engine/assets/LoadErrors.h"
#include "engine/assets/ObjectValues.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine {

using nlohmann::json;

namespace {

const std::set<std::string> kOverrideKeys = {"active",   "layer", "position",
                                             "rotation", "scale", "components"};

// The component a "<Type>" or "<Type>#<n>" key names on the object, or null.
Component* ComponentOf(SceneObject& target, const std::string& key) {
    // Without a "#" the index stays 0, so "Image" is the first Image and "Image#2" the third.
    std::string typeName = key;
    int index = 0;
    if (auto hash = key.find('#'); hash != std::string::npos) {
        typeName = key.substr(0, hash);
        if (!ParseInt(key.substr(hash + 1), index)) {
            // No count ever equals -1, so a key like "Image#x" ends in null and the caller reports
            // it.
            index = -1;
        }
    }
    // The registered name is what files use; the exact class, not a derived one.
    const TypeInfoBase* wanted = TypeRegistry::Find(typeName);
    int seen = 0;
    for (auto& c : target.Components()) {
        // A name the registry does not know is compared with the class's own name instead;
        // components without type info never match.
        bool match = c->Type() && (wanted ? c->Type() == wanted : c->Type()->Name() == typeName);
        // The count comes last in the condition, so it rises only for live matches: a destroyed
        // Image does not use up a number.
        if (match && !c->IsDestroyed() && seen++ == index) {
            return c.get();
        }
    }
    return nullptr;
}

} // namespace

void PrefabOverrides::Apply(SceneObject& root, const json& overrides, FieldBinder& binder,
                            const FieldBinder::Source& src, LoadErrors& errors) {
    std::string where = src.file + ": " + root.Path() + ": overrides";
    if (!overrides.is_object()) {
        errors.Add(where + ": expected {\"<path>\": {...}}");
        return;
    }
    for (auto& [path, values] : overrides.items()) {
        std::string at = where + ".\"" + path + "\"";
        SceneObject* target = path.empty() || path == "." ? &root : root.Find(path);
        if (!target) {
            errors.Add(at + ": no object at that path in the prefab");
            continue;
        }
        if (!values.is_object()) {
            errors.Add(at + ": expected an object");
            continue;
        }
        for (auto& [key, _] : values.items()) {
            // An unknown key is reported but does not stop the entry; the known keys beside it are
            // still applied.
            if (!kOverrideKeys.count(key)) {
                errors.Add(at + ": " + key + ": unknown key");
            }
        }
        ObjectValues::Apply(*target, values, binder, src, errors);
        auto comps = values.find("components");
        if (comps == values.end()) {
            continue;
        }
        if (!comps->is_object()) {
            errors.Add(at + ": components: expected {\"<Type>[#n]\": {field: value}}");
            continue;
        }
        for (auto& [key, fields] : comps->items()) {
            Component* comp = ComponentOf(*target, key);
            std::string cat = src.file + ": " + target->Path() + ": " + key;
            if (!comp) {
                errors.Add(cat + ": no such component on the prefab's object");
                continue;
            }
            if (!fields.is_object()) {
                errors.Add(cat + ": expected {field: value}");
                continue;
            }
            for (auto& [field, value] : fields.items()) {
                // The field name is passed on unchecked, and the component must stay in place
                // until the binder gets to it.
                binder.Queue(comp, field, value, src);
            }
        }
    }
}

} // namespace engine
