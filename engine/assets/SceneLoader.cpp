/*
 * Offers the entry points for loading scenes and prefabs and passes the work to the classes behind
 * them. Immediate loads use an ObjectBuilder in a fixed order: build, Finish, then DestroyAll if
 * anything failed. The source set by Install hands the runtime a staged build instead. Member
 * functions return errors in the caller's list, while the free InstantiatePrefab logs them.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/AssetReaders.h"
#include "engine/assets/AssetValidator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/JsonFiles.h"
#include "engine/assets/LayerFile.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/SceneFileBuild.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace fs = std::filesystem;

fs::path SceneLoader::ScenePath(const std::string& sceneName) {
    // The ending is added to the name as text, so a dot in it survives: "Level 1.5" becomes "Level
    // 1.5.json".
    return AssetRoot() / "scenes" / (sceneName + ".json");
}

fs::path SceneLoader::PrefabPath(const std::string& prefabName) {
    return AssetRoot() / "prefabs" / (prefabName + ".json");
}

void SceneLoader::ClearCache() {
    JsonFiles::Clear();
}

bool SceneLoader::LoadScene(Runtime& rt, const std::string& sceneName,
                            std::vector<std::string>& errors) {
    return ObjectBuilder::BuildSceneFile(rt, sceneName, errors, true, nullptr);
}

bool SceneLoader::LoadSceneText(Runtime& rt, const std::string& text, const std::string& fileLabel,
                                std::vector<std::string>& errors) {
    // Layers are set up before the build because an object's layer name is defined on the spot
    // when it is met.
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
    // The outcome is known only after Finish, since a tree that was built without errors can still
    // fail on a field value or a deferred check.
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
    // Finish runs even when no root came back; the result is judged by Failed alone.
    b.Finish();
    if (b.Failed()) {
        b.DestroyAll();
        // The root may just have been destroyed, so its pointer must not reach the caller.
        return nullptr;
    }
    return root;
}

void SceneLoader::Install(Runtime& rt) {
    LayerFile::Ensure(); // physics may ask for layers by name before the first scene loads
    // The build is the check: a broken file is found before the current scene is unloaded.
    rt.SetStagedSceneSource([](Runtime& r, const std::string& name) {
        // The caller owns the returned build, one for each load. The runtime comes in as an
        // argument, so the lambda captures nothing from Install.
        return std::make_unique<SceneFileBuild>(r, name);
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
    // A parent decides the runtime, so the copy lands in the same world even if another runtime is
    // current; only a root copy needs a current one.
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
