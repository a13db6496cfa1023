#pragma once

// The scene loader's value kinds that fields read through FieldContext::ReadAsset ("sprites",
// and what other modules register through SceneLoader::RegisterAssetReader).

#include "engine/assets/SceneLoader.h"

#include <string>

namespace engine {

class AssetReaders {
public:
    static void Register(const std::string& kind, SceneLoader::AssetReader reader);
    // Reads the value as that kind into `out`; false with `error` on a bad value or an unknown
    // kind.
    static bool Read(const std::string& kind, const nlohmann::json& value, void* out,
                     std::string& error);
};

} // namespace engine
