#pragma once

// One build of a scene file or a prefab into a runtime: the objects with their values and
// components, prefab instances with their overrides, extra components and children; then, once
// the tree stands, the component fields. A build is one runtime batch, so no behaviour is
// created before every field is set.

#include "engine/assets/FieldBinder.h"
#include "engine/assets/JsonFiles.h"
#include "engine/assets/LoadErrors.h"

#include <map>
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

    // `batch` false: the build opens no runtime batch of its own (a staged build, whose
    // components the runtime keeps aside until it is done).
    ObjectBuilder(Runtime& rt, std::vector<std::string>& errors, bool batch = true);
    ~ObjectBuilder();
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;

    // A scene document, {"objects": [...]}; `file` names it in error lines.
    void BuildScene(const nlohmann::json& doc, const std::string& file);
    // The same a root at a time: StartScene checks the document, each BuildNextRoot builds the
    // next root (false when none was left). The document must outlive the build.
    void StartScene(const nlohmann::json& doc, const std::string& file);
    bool BuildNextRoot();
    // Prefab documents read ahead, by prefab name, used instead of reading those files.
    void UsePrefabs(std::map<std::string, std::shared_ptr<const nlohmann::json>> prefabs) {
        prefabs_ = std::move(prefabs);
    }
    // A copy of the prefab under `parent` (a root when null), or null.
    SceneObject* BuildPrefab(const std::string& prefabName, SceneObject* parent);
    // Field values and deferred checks, once the whole tree stands.
    void Finish();
    // The same one field value or check at a time: false when nothing was left to do.
    bool FinishNext();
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
    bool batch_;
    LoadErrors errors_;
    std::vector<SceneObject*> made_; // the roots of the build
    FieldBinder binder_{made_, errors_};
    std::vector<std::string> stack_; // the prefabs being built, outermost first
    std::vector<std::shared_ptr<const nlohmann::json>> docs_; // what queued values point into
    Dependencies deps_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> prefabs_;
    const nlohmann::json* sceneRoots_ = nullptr; // StartScene's list of roots
    size_t nextRoot_ = 0;
    std::string sceneFile_;
};

} // namespace engine
