#pragma once

// Scene and prefab files.
//
// Where they live (below the asset root):
// clang-format off
//   scenes/<Scene Name>.json    the file name is the scene name exactly, spaces included
//                               ("Minigame 1" -> scenes/Minigame 1.json)
//   prefabs/<Name>.json         a prefab may sit in a sub-folder:
//                               "UI/Popup" -> prefabs/UI/Popup.json
//   layers.json                 optional: {"layers": ["Tool1Interact", ...]}, defined in order
//                               after "Default" (layer 0); a layer not listed is defined by the
//                               first file that uses it
// clang-format on
//
// A scene file is {"objects": [object, ...]}: the roots, in order. A prefab file is one object,
// the prefab's root. An object:
// clang-format off
//   {"name": "Baby",                    required
//    "active": true,                    default true
//    "layer": "Default",                a layer name, default "Default"
//    "position": [x, y] or [x, y, z],   local, default [0, 0, 0]
//    "rotation": 0,                     local z rotation in degrees
//    "scale": [x, y] or [x, y, z] or s, local, default 1
//    "components": [{"type": "Image", "enabled": true, "<field>": value, ...}, ...],
//    "children": [object, ...]}
// clang-format on
// Field names are those the component class describes (TypeInfo Field); "enabled" is every
// component's.
//
// A prefab instance, wherever an object may stand:
// clang-format off
//   {"prefab": "Baby",
//    "name": "Baby2",                   optional rename of the instance root
//    "active" / "layer" / "position" / "rotation" / "scale": overrides of the root's values,
//    "overrides": {"<path below the instance root, \"\" for the root>": {
//        "active": ..., "layer": ..., "position": ..., "rotation": ..., "scale": ...,
//        "components": {"<Type>" or "<Type>#<n>" (the n-th of that type, from 0):
//                           {field: value}}}},
//    "components": [...],               extra components on the instance root
//    "children": [...]}                 extra children, after the prefab's own
// clang-format on
// Prefabs may contain prefab instances; a prefab that contains itself is an error.
//
// References (fields holding a scene object or a component) are paths. In a scene file they start
// at a root of the scene ("Canvas/Baby/Body"); in a prefab file they are relative to the prefab's
// root ("Body/Head", "" for the root itself), so every instance points into itself. Values given
// in a scene file (overrides included) use scene paths. They are resolved once the whole file is
// built, so an object may refer to one that comes later.
//
// Errors. An unknown key, component type or field, a value of the wrong kind, a reference that
// does not resolve, a missing prefab, a failed deferred check (button bindings, clip events) and
// a JSON syntax error are each one line:
//   "<file>: <object path>: <Type.field or key>: <what is wrong>"
//   "<file>:<line>:<column>: JSON syntax error: <what>"
// with <file> below the asset root ("scenes/Minigame 1.json"). All errors of a load are
// collected. A load with errors builds nothing: whatever was made is destroyed before any
// behaviour is created, so no half-built scene ever runs.
//
// Creation order: every object, component and field value of the file is in place before the
// first OnCreate of the load (the load is one runtime batch); OnStart follows before the first
// frame, as for any behaviour.
//
// The loader's parts, one job each (engine/assets):
// clang-format off
//   SceneLoader       this interface: loads, the runtime's scene source
//   SceneFileBuild    a scene file built a piece at a time at the ends of frames (the source)
//   ObjectBuilder     one build of a scene file or a prefab: objects, components, prefab
//                     instances, extra children, in one runtime batch
//   ObjectValues      every object's own values: active, layer, position, rotation, scale
//   PrefabOverrides   an instance's "overrides", by path and component type
//   FieldBinder       component fields read once the tree stands; references; deferred checks
//   BindingContext    the FieldContext fields read through during a load
//   LoadErrors        a load's error lines, each once
//   JsonFiles         files parsed once and kept until they change; syntax error lines
//   LayerFile         layers.json
//   AssetReaders      the value kinds fields read ("sprites", and those registered)
//   AssetValidator    every scene and prefab in a scratch runtime, and the added checks
// clang-format on

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Runtime;
class SceneObject;

class SceneLoader {
public:
    // Builds the scene file's roots into the runtime. False (and nothing built) on any error.
    static bool LoadScene(Runtime& rt, const std::string& sceneName,
                          std::vector<std::string>& errors);
    // The same from text; `fileLabel` names the file in error lines.
    static bool LoadSceneText(Runtime& rt, const std::string& text, const std::string& fileLabel,
                              std::vector<std::string>& errors);
    // A copy of the prefab under `parent` (a root when null), or nullptr on any error.
    static SceneObject* InstantiatePrefab(Runtime& rt, const std::string& prefabName,
                                          SceneObject* parent, std::vector<std::string>& errors);

    // Makes scene files the runtime's scene source: LoadScene("Minigame 1") builds
    // scenes/Minigame 1.json, a piece at a time within the runtime's budget (SceneFileBuild;
    // at once unless a backend sets one). Scenes registered in code keep precedence. A scene
    // file with errors
    // logs each error line and is not loaded: the current scene stays, which leaves the child a
    // working screen rather than an empty one. The runtime's failure line names the first error,
    // and its failure listeners hear of it (the game can move on to a screen that works).
    static void Install(Runtime& rt);

    // Loads every scene and prefab file (into a scratch runtime: no OnCreate or OnStart runs),
    // with every asset their fields name, plus the checks other modules added. When
    // `sceneNames` is not empty, a scene file whose name is not in it is an error too.
    // Returns true when there is no error.
    static bool ValidateAllAssets(std::vector<std::string>& errors,
                                  const std::vector<std::string>& sceneNames = {});

    // Value kinds that fields read through FieldContext::ReadAsset. Built in: "sprites", a sprite
    // resource (a folder below sprites/) read into a std::vector<SpritePtr>; empty is an error.
    using AssetReader = std::function<bool(const nlohmann::json& value, void* out, std::string&)>;
    static void RegisterAssetReader(const std::string& kind, AssetReader reader);
    // A check for ValidateAllAssets that appends error lines (asset folders no scene names, ...).
    using AssetCheck = std::function<void(std::vector<std::string>& errors)>;
    static void AddAssetCheck(AssetCheck check);

    static std::filesystem::path ScenePath(const std::string& sceneName);
    static std::filesystem::path PrefabPath(const std::string& prefabName);
    // Parsed files are kept until they change on disk; this forgets them all.
    static void ClearCache();
};

// The same, under the names game and app code use.
void InstallSceneFiles(Runtime& rt);
// At run time: logs the errors and returns nullptr when the prefab cannot be built.
SceneObject* InstantiatePrefab(const std::string& prefabName, SceneObject* parent = nullptr);
bool ValidateAllAssets(std::vector<std::string>& errors,
                       const std::vector<std::string>& sceneNames = {});

} // namespace engine
