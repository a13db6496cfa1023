#pragma once

#include "engine/core/TypeInfo.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

// The folder that holds scenes/, prefabs/, animations/, sprites/, sounds/ and fonts/.
// Defaults to BABYCARE_ASSETS from the environment, else the assets/ folder of the source tree
// the program was built from; SetAssetRoot changes it (tests, checkers).
const std::filesystem::path& AssetRoot();
void SetAssetRoot(const std::filesystem::path& root);

template <class T> using AssetPtr = std::shared_ptr<const T>;

// An asset kind provides:
//   static constexpr const char* kAssetFolder = "sprites";      // below the asset root
//   static constexpr const char* kAssetExtension = ".svg";
//   static std::shared_ptr<T> LoadAsset(const std::filesystem::path& file,
//                                       const std::string& name, std::string& error);
// Assets are loaded once by name (the path below their folder, without the extension) and
// shared.
template <class T>
concept AssetKind = requires(const std::filesystem::path& f, const std::string& n, std::string& e) {
    { T::kAssetFolder } -> std::convertible_to<const char*>;
    { T::kAssetExtension } -> std::convertible_to<const char*>;
    { T::LoadAsset(f, n, e) } -> std::convertible_to<std::shared_ptr<T>>;
};

class AssetCache {
public:
    template <AssetKind T> static AssetPtr<T> Get(const std::string& name, std::string& error) {
        static std::map<std::string, AssetPtr<T>> cache;
        static std::mutex mutex;
        std::lock_guard lock(mutex);
        // Keyed by file, so that a test or a checker that moves the asset root never sees an
        // asset of the previous root under the same name.
        std::filesystem::path file = AssetRoot() / T::kAssetFolder / (name + T::kAssetExtension);
        std::string key = file.generic_string();
        if (auto it = cache.find(key); it != cache.end()) {
            return it->second;
        }
        AssetPtr<T> asset = T::LoadAsset(file, name, error);
        if (asset) {
            cache[key] = asset;
        } else if (error.empty()) {
            error = "cannot load " + file.string();
        }
        return asset;
    }
    template <AssetKind T> static AssetPtr<T> Get(const std::string& name) {
        std::string ignored;
        return Get<T>(name, ignored);
    }
};

template <AssetKind T> struct FieldCodec<std::shared_ptr<const T>> {
    static constexpr bool kIsReference = false;
    static bool Read(const nlohmann::json& j, std::shared_ptr<const T>& out, FieldContext&,
                     std::string& err) {
        std::string name;
        bool none = false;
        if (!detail::ReadOptionalName(j, name, none, "an asset name", err)) {
            return false;
        }
        if (none) {
            out.reset();
            return true;
        }
        out = AssetCache::Get<T>(name, err);
        return out != nullptr;
    }
};

} // namespace engine
