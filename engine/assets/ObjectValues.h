#pragma once

// The values every object has in a scene or prefab file: "active", "layer", "position",
// "rotation" and "scale", set on an object, on an instance's root or through an override.

#include "engine/assets/FieldBinder.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadErrors;
class SceneObject;

class ObjectValues {
public:
    // Sets those of the node's keys that are given; a value of the wrong kind is an error line
    // and leaves the object's value as it was.
    static void Apply(SceneObject& o, const nlohmann::json& node, FieldBinder& binder,
                      const FieldBinder::Source& src, LoadErrors& errors);
};

} // namespace engine
