/*
 * Builds the scene files, then the prefab files, into a throwaway runtime and gathers the error
 * lines in a local list. The added checks run after that runtime is gone and append to the same
 * list. Distinct lines then go to the caller, in the order they were first found.
 */
#include "engine/assets/AssetValidator.h"

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFiles.h"
#include "engine/assets/LayerFile.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A function-local static exists by the first call, so AddCheck also works during another file's
// static initialization.
std::vector<SceneLoader::AssetCheck>& Checks() {
    static std::vector<SceneLoader::AssetCheck> checks;
    return checks;
}

// The .json files of a folder, sorted.
std::vector<fs::path> JsonFilesIn(const fs::path& dir, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return files;
    }
    auto add = [&](const fs::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == ".json") {
            files.push_back(e.path());
        }
    };
    if (recursive) {
        for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
            add(e);
        }
    } else {
        for (auto& e : fs::directory_iterator(dir, ec)) {
            add(e);
        }
    }
    // Directory iteration has no set order; sorting gives the same error order on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

void AssetValidator::AddCheck(SceneLoader::AssetCheck check) {
    Checks().push_back(std::move(check));
}

bool AssetValidator::ValidateAll(std::vector<std::string>& errors,
                                 const std::vector<std::string>& sceneNames) {
    std::vector<std::string> found;
    const auto& layerErrors = LayerFile::Ensure();
    found.insert(found.end(), layerErrors.begin(), layerErrors.end());
    {
        // A scratch world: what validation builds never meets the game's objects or systems.
        Runtime scratch;
        fs::path scenes = AssetRoot() / "scenes";
        for (auto& file : JsonFilesIn(scenes, false)) {
            std::string name = file.stem().string();
            if (!sceneNames.empty() &&
                std::find(sceneNames.begin(), sceneNames.end(), name) == sceneNames.end()) {
                found.push_back(JsonFiles::Label(file) + ": \"" + name +
                                "\" is not one of the game's scenes");
            }
            ObjectBuilder::BuildSceneFile(scratch, name, found, false, nullptr);
        }
        fs::path prefabs = AssetRoot() / "prefabs";
        for (auto& file : JsonFilesIn(prefabs, true)) {
            fs::path rel = fs::relative(file, prefabs);
            // The name keeps the subfolder and drops the extension: prefabs/ui/button.json becomes
            // "ui/button".
            std::string name = (rel.parent_path() / rel.stem()).generic_string();
            ObjectBuilder b(scratch, found);
            b.BuildPrefab(name, nullptr);
            // Field values are read here, so this must come before DestroyAll: the queue holds
            // pointers to the built components.
            b.Finish();
            b.DestroyAll();
        }
    }
    for (auto& check : Checks()) {
        check(found);
    }
    // The same fault seen through several scenes is one line.
    std::set<std::string> seen;
    // Only lines added by this call decide the result: a list that comes in with two lines and
    // leaves with two returns true.
    size_t before = errors.size();
    for (auto& e : found) {
        if (seen.insert(e).second) {
            errors.push_back(e);
        }
    }
    return errors.size() == before;
}

} // namespace engine
