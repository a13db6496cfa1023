/*
 * Reads a prefab name from JSON and later turns it into a live copy through the free
 * InstantiatePrefab.
 */
#include "engine/assets/PrefabRef.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

SceneObject* PrefabRef::Instantiate(SceneObject* parent) const {
    if (name_.empty()) {
        Log("No prefab set to instantiate");
        return nullptr;
    }
    return InstantiatePrefab(name_, parent);
}

bool FieldCodec<PrefabRef>::Read(const nlohmann::json& j, PrefabRef& out, FieldContext&,
                                 std::string& err) {
    // Null clears the reference, which Instantiate answers with a log line and nullptr.
    if (j.is_null()) {
        out = PrefabRef();
        return true;
    }
    if (!j.is_string()) {
        err = "expected a prefab name (string)";
        return false;
    }
    std::string name = j.get<std::string>();
    std::error_code ec;
    // With an error code the test does not throw; a file system error counts as a missing prefab.
    if (!std::filesystem::is_regular_file(SceneLoader::PrefabPath(name), ec)) {
        err = "no prefab \"" + name + "\" (prefabs/" + name + ".json)";
        return false;
    }
    out = PrefabRef(std::move(name));
    return true;
}

} // namespace engine
