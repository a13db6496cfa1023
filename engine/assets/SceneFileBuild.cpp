/*
 * Runs a scene load as a state machine that the caller drives by calling Advance until it returns
 * true. The scene document and the prefabs it names are read first, then an ObjectBuilder makes
 * the roots and afterwards sets the fields. Reading and building report into one error list, and
 * End uses it to decide whether the result stays.
 */
#include "engine/assets/SceneFileBuild.h"

#include "engine/assets/JsonFiles.h"
#include "engine/assets/LayerFile.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

SceneFileBuild::SceneFileBuild(Runtime& rt, std::string sceneName)
    : rt_(rt), sceneName_(std::move(sceneName)) {}

SceneFileBuild::~SceneFileBuild() = default;

void SceneFileBuild::CollectPrefabs(const json& node) {
    if (!node.is_object()) {
        return;
    }
    if (auto p = node.find("prefab"); p != node.end() && p->is_string()) {
        // A name is queued only the first time it is seen, so prefabs that name each other are
        // each read once and the queue still runs empty.
        if (named_.insert(p->get<std::string>()).second) {
            toRead_.push_back(p->get<std::string>());
        }
    }
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array()) {
        for (const json& child : *ch) {
            CollectPrefabs(child);
        }
    }
}

bool SceneFileBuild::Advance() {
    switch (stage_) {
    case Stage::ReadScene: {
        LayerFile::Ensure();
        auto path = SceneLoader::ScenePath(sceneName_);
        label_ = JsonFiles::Label(path);
        JsonFiles::Stamp stamp;
        std::string error;
        doc_ = JsonFiles::Read(path, stamp, error);
        if (!doc_) {
            // No document and no error text is taken to mean that the file does not exist.
            errors_.push_back(
                error.empty() ? label_ + ": no scene file named \"" + sceneName_ + "\"" : error);
            return End();
        }
        // On a document that is not an object find gives end(), so a wrong shape queues nothing
        // here and is left to StartScene.
        if (auto roots = doc_->find("objects");
            doc_->is_object() && roots != doc_->end() && roots->is_array()) {
            for (const json& root : *roots) {
                CollectPrefabs(root);
            }
        }
        stage_ = Stage::ReadPrefabs;
        return false;
    }
    case Stage::ReadPrefabs:
        if (!toRead_.empty()) {
            std::string name = std::move(toRead_.front());
            toRead_.pop_front();
            JsonFiles::Stamp stamp;
            std::string error;
            // A file that is missing or broken is left to the build, which says where it is
            // named.
            if (auto doc = JsonFiles::Read(SceneLoader::PrefabPath(name), stamp, error)) {
                // A prefab may name others, which join the queue: if A names B, B is read by a
                // later call.
                CollectPrefabs(*doc);
                prefabs_.emplace(std::move(name), std::move(doc));
            }
            return false;
        }
        // The builder works on doc_ and errors_ by reference; both are declared before builder_ in
        // the class, so they are destroyed after it.
        builder_ = std::make_unique<ObjectBuilder>(rt_, errors_, false);
        builder_->UsePrefabs(std::move(prefabs_));
        builder_->StartScene(*doc_, label_);
        stage_ = Stage::BuildRoots;
        [[fallthrough]];
    case Stage::BuildRoots:
        if (builder_->BuildNextRoot()) {
            return false;
        }
        stage_ = Stage::BindFields;
        // A call that finds no root left goes straight on to the fields. With two roots, the first
        // two calls build them and the third already does a field.
        [[fallthrough]];
    case Stage::BindFields:
        if (builder_->FinishNext()) {
            return false;
        }
        return End();
    case Stage::Done:
        break;
    }
    return true;
}

bool SceneFileBuild::End() {
    stage_ = Stage::Done;
    done_ = true;
    // There is no builder yet when the scene file could not be read.
    succeeded_ = errors_.empty() && !(builder_ && builder_->Failed());
    for (const std::string& e : errors_) {
        Log(e);
    }
    if (!succeeded_) {
        if (builder_) {
            builder_->DestroyAll();
        }
        if (!errors_.empty()) {
            // Three errors give the first line followed by ", and 2 more".
            rt_.SetSceneLoadFailure(errors_.size() == 1
                                        ? errors_.front()
                                        : errors_.front() + ", and " +
                                              std::to_string(errors_.size() - 1) + " more");
        }
    }
    return true;
}

} // namespace engine
