#include "engine/assets/SceneLoader.h"

#include "engine/assets/AssetReaders.h"
#include "engine/assets/AssetValidator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/JsonFiles.h"
#include "engine/assets/LayerFile.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <map>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct CheckResult {
    ObjectBuilder::Dependencies deps;
    std::vector<std::string> errors;
};

std::map<std::string, CheckResult>& CheckCache() {
    static std::map<std::string, CheckResult> cache;
    return cache;
}

// Logs a load's error lines; a failed load tells the runtime why, for its failure line.
bool Report(Runtime& rt, bool ok, const std::vector<std::string>& errors) {
    for (auto& e : errors) {
        Log(e);
    }
    if (!ok && !errors.empty()) {
        rt.SetSceneLoadFailure(errors.size() == 1
                                   ? errors.front()
                                   : errors.front() + ", and " + std::to_string(errors.size() - 1) +
                                         " more");
    }
    return ok;
}

} // namespace

fs::path SceneLoader::ScenePath(const std::string& sceneName) {
    return AssetRoot() / "scenes" / (sceneName + ".json");
}

fs::path SceneLoader::PrefabPath(const std::string& prefabName) {
    return AssetRoot() / "prefabs" / (prefabName + ".json");
}

void SceneLoader::ClearCache() {
    JsonFiles::Clear();
    CheckCache().clear();
}

bool SceneLoader::LoadScene(Runtime& rt, const std::string& sceneName,
                            std::vector<std::string>& errors) {
    return ObjectBuilder::BuildSceneFile(rt, sceneName, errors, true, nullptr);
}

bool SceneLoader::LoadSceneText(Runtime& rt, const std::string& text, const std::string& fileLabel,
                                std::vector<std::string>& errors) {
    LayerFile::Ensure();
    std::string error;
    auto doc = JsonFiles::Parse(text, fileLabel, error);
    if (!doc) {
        errors.push_back(error);
        return false;
    }
    ObjectBuilder b(rt, errors);
    b.BuildScene(*doc, fileLabel);
    b.Finish();
    if (b.Failed()) {
        b.DestroyAll();
    }
    return !b.Failed();
}

SceneObject* SceneLoader::InstantiatePrefab(Runtime& rt, const std::string& prefabName,
                                            SceneObject* parent, std::vector<std::string>& errors) {
    LayerFile::Ensure();
    ObjectBuilder b(rt, errors);
    SceneObject* root = b.BuildPrefab(prefabName, parent);
    b.Finish();
    if (b.Failed()) {
        b.DestroyAll();
        return nullptr;
    }
    return root;
}

bool SceneLoader::CheckScene(Runtime& rt, const std::string& sceneName,
                             std::vector<std::string>& errors) {
    std::string key = ScenePath(sceneName).generic_string();
    auto& cache = CheckCache();
    if (auto it = cache.find(key); it != cache.end()) {
        bool same = std::all_of(it->second.deps.begin(), it->second.deps.end(),
                                [](auto& d) { return JsonFiles::StampOf(d.first) == d.second; });
        if (same) {
            errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
            return it->second.errors.empty();
        }
    }
    CheckResult result;
    bool ok = ObjectBuilder::BuildSceneFile(rt, sceneName, result.errors, false, &result.deps);
    errors.insert(errors.end(), result.errors.begin(), result.errors.end());
    cache[key] = std::move(result);
    return ok;
}

void SceneLoader::Install(Runtime& rt) {
    LayerFile::Ensure(); // physics may ask for layers by name before the first scene loads
    // The check runs before the current scene is unloaded, so a broken file leaves it in place.
    rt.SetSceneCheck([](Runtime& r, const std::string& name) {
        std::vector<std::string> errors;
        return Report(r, CheckScene(r, name, errors), errors);
    });
    rt.SetSceneSource([](Runtime& r, const std::string& name) {
        std::vector<std::string> errors;
        return Report(r, LoadScene(r, name, errors), errors);
    });
}

bool SceneLoader::ValidateAllAssets(std::vector<std::string>& errors,
                                    const std::vector<std::string>& sceneNames) {
    return AssetValidator::ValidateAll(errors, sceneNames);
}

void SceneLoader::RegisterAssetReader(const std::string& kind, AssetReader reader) {
    AssetReaders::Register(kind, std::move(reader));
}

void SceneLoader::AddAssetCheck(AssetCheck check) {
    AssetValidator::AddCheck(std::move(check));
}

// ---------------------------------------------------------------- free functions

void InstallSceneFiles(Runtime& rt) {
    SceneLoader::Install(rt);
}

SceneObject* InstantiatePrefab(const std::string& prefabName, SceneObject* parent) {
    Runtime* rt = parent ? &parent->World() : Runtime::Current();
    if (!rt) {
        Log("No runtime to instantiate prefab \"" + prefabName + "\" in");
        return nullptr;
    }
    std::vector<std::string> errors;
    SceneObject* o = SceneLoader::InstantiatePrefab(*rt, prefabName, parent, errors);
    for (auto& e : errors) {
        Log(e);
    }
    return o;
}

bool ValidateAllAssets(std::vector<std::string>& errors,
                       const std::vector<std::string>& sceneNames) {
    return SceneLoader::ValidateAllAssets(errors, sceneNames);
}

} // namespace engine
