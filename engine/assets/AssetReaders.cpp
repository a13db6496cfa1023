/*
 * Keeps one process-wide table from asset kind name to reader function and passes each read to the
 * reader found there. The table is made on first use with the "sprites" reader already in it, so
 * other modules may register at any time. Registering a kind again replaces its reader, the
 * built-in one included.
 */
#include "engine/assets/AssetReaders.h"

#include "engine/assets/Sprite.h"

#include <nlohmann/json.hpp>

#include <map>

namespace engine {

using nlohmann::json;

namespace {

std::map<std::string, SceneLoader::AssetReader>& Readers() {
    static std::map<std::string, SceneLoader::AssetReader> readers = [] {
        std::map<std::string, SceneLoader::AssetReader> r;
        // `out` must point to a std::vector<SpritePtr>: the void pointer carries no type to check.
        // It is written only on success.
        r["sprites"] = [](const json& v, void* out, std::string& err) {
            if (!v.is_string()) {
                err = "expected a sprite resource name (string)";
                return false;
            }
            auto sprites = LoadAllSprites(v.get<std::string>());
            if (sprites.empty()) {
                err = "no sprites in sprites/" + v.get<std::string>();
                return false;
            }
            *static_cast<std::vector<SpritePtr>*>(out) = std::move(sprites);
            return true;
        };
        return r;
    }();
    return readers;
}

} // namespace

void AssetReaders::Register(const std::string& kind, SceneLoader::AssetReader reader) {
    Readers()[kind] = std::move(reader);
}

bool AssetReaders::Read(const std::string& kind, const json& value, void* out, std::string& error) {
    auto it = Readers().find(kind);
    if (it == Readers().end()) {
        error = "no asset kind \"" + kind + "\"";
        return false;
    }
    return it->second(value, out, error);
}

} // namespace engine
