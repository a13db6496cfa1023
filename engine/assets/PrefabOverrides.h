#pragma once

// A prefab instance's "overrides": object values and component fields of the objects below the
// instance's root, each named by its path ("" for the root) and its component by type
// ("<Type>", or "<Type>#<n>" for the n-th of that type).

#include "engine/assets/FieldBinder.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadErrors;
class SceneObject;

class PrefabOverrides {
public:
    // Applies the object values at once and queues the field values on the binder.
    static void Apply(SceneObject& root, const nlohmann::json& overrides, FieldBinder& binder,
                      const FieldBinder::Source& src, LoadErrors& errors);
};

} // namespace engine
