/*
 * Loads layers.json through the JSON cache and defines its names in list order, remembering the
 * asset root it did this for. Later calls with the same root return the stored errors without
 * reading or logging; a new root clears them and loads again. The returned reference is to that
 * one static list.
 */
#include "engine/assets/LayerFile.h"

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFiles.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

const std::vector<std::string>& LayerFile::Ensure() {
    static std::string loadedFor;
    static std::vector<std::string> errors;
    std::string root = AssetRoot().generic_string();
    if (loadedFor == root) {
        return errors;
    }
    // Set before the read, so a failed load is not tried and logged again on each call.
    loadedFor = root;
    errors.clear();
    std::filesystem::path path = AssetRoot() / "layers.json";
    JsonFiles::Stamp stamp;
    std::string error;
    auto doc = JsonFiles::Read(path, stamp, error);
    if (!doc) {
        // An empty error means there is no layers.json, which is allowed.
        if (!error.empty()) {
            errors.push_back(error);
            Log(error);
        }
        return errors;
    }
    const json* list = doc->is_object() && doc->contains("layers") ? &(*doc)["layers"] : nullptr;
    if (!list || !list->is_array()) {
        errors.push_back(JsonFiles::Label(path) + ": layers: expected {\"layers\": [names]}");
        Log(errors.back());
        return errors;
    }
    for (auto& n : *list) {
        // A bad entry is reported and the names after it are still defined.
        if (!n.is_string() || LayerMask::Define(n.get<std::string>()) < 0) {
            errors.push_back(JsonFiles::Label(path) + ": layers: " + n.dump() +
                             " is not a layer name, or there are more than " +
                             std::to_string(LayerMask::kMaxLayers) + " layers");
        }
    }
    for (auto& e : errors) {
        Log(e);
    }
    return errors;
}

} // namespace engine
