#pragma once

// One build of a scene file or a prefab into a runtime: the objects with their values and
// components, prefab instances with their overrides, extra components and children; then, once
// the tree stands, the component fields. A build is one runtime batch, so no behaviour is
// created before every field is set.

#include "engine/assets/FieldBinder.h"
#include "engine/assets/JsonFiles.h"
#include "engine/assets/LoadErrors.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Runtime;
class SceneObject;

class ObjectBuilder {
public:
    // The files a build read, each with its stamp as read.
    using Dependencies = std::vector<std::pair<std::string, JsonFiles::Stamp>>;

    ObjectBuilder(Runtime& rt, std::vector<std::string>& errors);
    ~ObjectBuilder();
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;

    // A scene document, {"objects": [...]}; `file` names it in error lines.
    void BuildScene(const nlohmann::json& doc, const std::string& file);
    // A copy of the prefab under `parent` (a root when null), or null.
    SceneObject* BuildPrefab(const std::string& prefabName, SceneObject* parent);
    // Field values and deferred checks, once the whole tree stands.
    void Finish();
    // Destroys what was built; behaviours of a batch not yet closed are never created.
    void DestroyAll();
    bool Failed() const { return errors_.Failed(); }
    const Dependencies& FilesRead() const { return deps_; }

    // Builds a scene file by name; `keep` false throws the result away (checks and validation).
    // `deps`, when given, gets every file the build read.
    static bool BuildSceneFile(Runtime& rt, const std::string& sceneName,
                               std::vector<std::string>& errors, bool keep, Dependencies* deps);

private:
    using Source = FieldBinder::Source;

    SceneObject* BuildObject(const nlohmann::json& node, SceneObject* parent, Source src,
                             bool prefabRoot);
    void BuildChildren(SceneObject* o, const nlohmann::json& list, const Source& src);
    SceneObject* BuildInstance(const nlohmann::json& node, SceneObject* parent, Source src,
                               bool prefabRoot);
    void AddComponents(SceneObject* o, const nlohmann::json& list, const Source& src);

    Runtime& rt_;
    LoadErrors errors_;
    std::vector<SceneObject*> made_; // the roots of the build
    FieldBinder binder_{made_, errors_};
    std::vector<std::string> stack_; // the prefabs being built, outermost first
    std::vector<std::shared_ptr<const nlohmann::json>> docs_; // what queued values point into
    Dependencies deps_;
};

} // namespace engine
