#pragma once

// The asset check (--check-assets): every scene and prefab file built into a scratch runtime,
// with every asset their fields name, then the checks other modules added.

#include "engine/assets/SceneLoader.h"

#include <string>
#include <vector>

namespace engine {

class AssetValidator {
public:
    static void AddCheck(SceneLoader::AssetCheck check);
    // Appends each error line once; true when there is none. When `sceneNames` is not empty, a
    // scene file whose name is not in it is an error too.
    static bool ValidateAll(std::vector<std::string>& errors,
                            const std::vector<std::string>& sceneNames);
};

} // namespace engine
