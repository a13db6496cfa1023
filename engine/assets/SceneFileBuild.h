#pragma once

// A scene file built a piece at a time (the runtime's staged scene source): each piece is small,
// so that a frame's end can do a few of them and leave the rest to the next frames.
//   1. the scene file is read;
//   2. the prefab files it names, one a piece (and those they name);
//   3. the roots of the file, one a piece (each with everything below it);
//   4. the component fields, one value a piece (a sound or a sprite resource is read here), then
//      the deferred checks, one a piece.
// Errors are the same lines, in the same order, as a build of the file at once; a build with
// errors logs them, tells the runtime the first, and throws away what it made.

#include "engine/assets/ObjectBuilder.h"
#include "engine/core/SceneBuild.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Runtime;

class SceneFileBuild : public SceneBuild {
public:
    SceneFileBuild(Runtime& rt, std::string sceneName);
    ~SceneFileBuild() override;
    SceneFileBuild(const SceneFileBuild&) = delete;
    SceneFileBuild& operator=(const SceneFileBuild&) = delete;

    bool Advance() override;
    bool Succeeded() const override { return done_ && succeeded_; }

private:
    enum class Stage { ReadScene, ReadPrefabs, BuildRoots, BindFields, Done };
    // Queues the prefabs that the object and its children name.
    void CollectPrefabs(const nlohmann::json& node);
    bool End();

    Runtime& rt_;
    std::string sceneName_;
    Stage stage_ = Stage::ReadScene;
    std::vector<std::string> errors_;
    std::shared_ptr<const nlohmann::json> doc_;
    std::string label_;
    std::deque<std::string> toRead_;
    std::set<std::string> named_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> prefabs_;
    std::unique_ptr<ObjectBuilder> builder_;
    bool done_ = false;
    bool succeeded_ = false;
};

} // namespace engine
