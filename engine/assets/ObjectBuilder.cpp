/*
 * Turns scene and prefab JSON into objects in a Runtime. BuildObject and BuildInstance call each
 * other down the tree: a node with a "prefab" key loads that file, builds its root and then
 * applies the node's own values on top. Component fields are only queued in the FieldBinder, so
 * Finish, or FinishNext until it returns false, must follow the building. The source passed down
 * gives the file for error lines and the object where references start. Faults are collected and
 * the building goes on where it can; the caller decides whether to call DestroyAll.
 */
#include "engine/assets/ObjectBuilder.h"

#include "engine/assets/LayerFile.h"
#include "engine/assets/ObjectValues.h"
#include "engine/assets/PrefabOverrides.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::set<std::string> kObjectKeys = {"name",     "active", "layer",      "position",
                                           "rotation", "scale",  "components", "children"};
// The object keys plus "prefab" and "overrides". Keys outside these sets are reported, so a
// misspelled key is not silently ignored.
const std::set<std::string> kInstanceKeys = {"prefab",     "name",     "active", "layer",
                                             "position",   "rotation", "scale",  "overrides",
                                             "components", "children"};

// Used for nodes that have no object yet: "door" below the object "House/Hall" gives
// "House/Hall/door".
std::string PathFor(SceneObject* parent, const std::string& name) {
    return parent ? parent->Path() + "/" + name : name;
}

} // namespace

ObjectBuilder::ObjectBuilder(Runtime& rt, std::vector<std::string>& errors, bool batch)
    : rt_(rt), batch_(batch), errors_(errors) {
    if (batch_) {
        rt_.BeginBatch();
    }
}

ObjectBuilder::~ObjectBuilder() {
    if (batch_) {
        rt_.EndBatch();
    }
}

void ObjectBuilder::BuildScene(const json& doc, const std::string& file) {
    StartScene(doc, file);
    while (BuildNextRoot()) {
    }
}

void ObjectBuilder::StartScene(const json& doc, const std::string& file) {
    sceneFile_ = file;
    // Cleared first, so a document rejected below leaves BuildNextRoot nothing to build. The
    // pointer set at the end refers into `doc`, which the caller must keep alive until the fields
    // are bound.
    sceneRoots_ = nullptr;
    nextRoot_ = 0;
    if (!doc.is_object()) {
        errors_.Add(file + ": expected {\"objects\": [...]}");
        return;
    }
    for (auto& [key, _] : doc.items()) {
        if (key != "objects") {
            errors_.Add(file + ": " + key + ": unknown key");
        }
    }
    auto it = doc.find("objects");
    if (it == doc.end() || !it->is_array()) {
        errors_.Add(file + ": objects: expected a list of objects");
        return;
    }
    sceneRoots_ = &*it;
}

bool ObjectBuilder::BuildNextRoot() {
    if (!sceneRoots_ || nextRoot_ >= sceneRoots_->size()) {
        return false;
    }
    const json& node = (*sceneRoots_)[nextRoot_++];
    // A root that fails to build is skipped and the result is still true; false means that no
    // nodes are left.
    if (SceneObject* o = BuildObject(node, nullptr, Source{sceneFile_, nullptr}, false)) {
        made_.push_back(o);
    }
    return true;
}

SceneObject* ObjectBuilder::BuildPrefab(const std::string& prefabName, SceneObject* parent) {
    // This node dies on return, while the binder keeps pointers to values. That works because it
    // has no components to queue: the queued values lie in the prefab's own document, which
    // `docs_` holds.
    json node = {{"prefab", prefabName}};
    SceneObject* o = BuildInstance(
        node, parent, Source{JsonFiles::Label(SceneLoader::PrefabPath(prefabName)), nullptr},
        false);
    if (o) {
        made_.push_back(o);
    }
    return o;
}

void ObjectBuilder::Finish() {
    binder_.Bind();
}

bool ObjectBuilder::FinishNext() {
    return binder_.BindNext();
}

// Call after Finish: values still queued point to components of these objects.
void ObjectBuilder::DestroyAll() {
    for (auto* o : made_) {
        rt_.Destroy(o);
    }
    made_.clear();
}

// Null means that this node and what is below it were left out; its siblings are still built.
// `src` is a copy, so a new base set here reaches the node's subtree but not its siblings.
SceneObject* ObjectBuilder::BuildObject(const json& node, SceneObject* parent, Source src,
                                        bool prefabRoot) {
    if (!node.is_object()) {
        errors_.Add(src.file + ": " + PathFor(parent, "?") + ": expected an object");
        return nullptr;
    }
    if (node.contains("prefab")) {
        return BuildInstance(node, parent, src, prefabRoot);
    }
    auto name = node.find("name");
    if (name == node.end() || !name->is_string()) {
        errors_.Add(src.file + ": " + PathFor(parent, "?") + ": name: expected a string");
        return nullptr;
    }
    SceneObject* o = rt_.CreateObject(name->get<std::string>(), parent);
    if (prefabRoot) {
        // References in a prefab file start at that prefab's root, so its base can be set only
        // once the root exists.
        src.base = o;
    }
    for (auto& [key, _] : node.items()) {
        if (!kObjectKeys.count(key)) {
            errors_.Add(src.file + ": " + o->Path() + ": " + key + ": unknown key");
        }
    }
    ObjectValues::Apply(*o, node, binder_, src, errors_);
    if (auto c = node.find("components"); c != node.end()) {
        AddComponents(o, *c, src);
    }
    if (auto ch = node.find("children"); ch != node.end()) {
        BuildChildren(o, *ch, src);
    }
    return o;
}

void ObjectBuilder::BuildChildren(SceneObject* o, const json& list, const Source& src) {
    if (!list.is_array()) {
        errors_.Add(src.file + ": " + o->Path() + ": children: expected a list of objects");
        return;
    }
    for (auto& child : list) {
        BuildObject(child, o, src, false);
    }
}

// The node must have a "prefab" key, since `p` is dereferenced without a check against end(); both
// callers see to that.
SceneObject* ObjectBuilder::BuildInstance(const json& node, SceneObject* parent, Source src,
                                          bool prefabRoot) {
    auto p = node.find("prefab");
    auto rename = node.find("name");
    std::string shown = rename != node.end() && rename->is_string() ? rename->get<std::string>()
                        : p->is_string()                            ? p->get<std::string>()
                                                                    : "?";
    std::string where = src.file + ": " + PathFor(parent, shown);
    if (!p->is_string()) {
        errors_.Add(where + ": prefab: expected a prefab name (string)");
        return nullptr;
    }
    std::string prefabName = p->get<std::string>();
    // The stack holds the prefabs being built at this moment. If A contains B and B contains A,
    // the second A is refused, while two instances of A side by side pass, because the first is
    // popped before the second starts.
    if (std::find(stack_.begin(), stack_.end(), prefabName) != stack_.end()) {
        errors_.Add(where + ": prefab: \"" + prefabName + "\" contains itself");
        return nullptr;
    }
    fs::path file = SceneLoader::PrefabPath(prefabName);
    std::shared_ptr<const json> doc;
    std::string error;
    if (auto ahead = prefabs_.find(prefabName); ahead != prefabs_.end()) {
        doc = ahead->second;
    } else {
        JsonFiles::Stamp stamp;
        doc = JsonFiles::Read(file, stamp, error);
        // Recorded even when the file is missing, with a stamp that says so, so a comparison with
        // a later stamp shows that it has appeared.
        deps_.emplace_back(file.generic_string(), stamp);
    }
    if (!doc) {
        errors_.Add(error.empty() ? where + ": prefab: no prefab \"" + prefabName + "\" (" +
                                        JsonFiles::Label(file) + ")"
                                  : error);
        return nullptr;
    }
    // The binder keeps raw pointers into this document until Finish, and the file cache may drop
    // or replace its own copy before then.
    docs_.push_back(doc);
    stack_.push_back(prefabName);
    // The prefab's contents get their own source: errors name the prefab file, and BuildObject
    // sets the base.
    SceneObject* root = BuildObject(*doc, parent, Source{JsonFiles::Label(file), nullptr}, true);
    stack_.pop_back();
    if (!root) {
        return nullptr;
    }
    if (prefabRoot) {
        // Reached when a prefab file's root is itself an instance of another prefab. The outer
        // file's values must start from this root too.
        src.base = root;
    }
    for (auto& [key, _] : node.items()) {
        if (!kInstanceKeys.count(key)) {
            errors_.Add(where + ": " + key + ": unknown key");
        }
    }
    if (rename != node.end()) {
        if (rename->is_string()) {
            // Renamed before the steps below, so that their error lines show the instance's name.
            // Labels made during Bind show it as well.
            root->SetName(rename->get<std::string>());
        } else {
            errors_.Add(where + ": name: expected a string");
        }
    }
    // BuildObject has already applied the prefab's own values to this object, so the instance's
    // values come last.
    ObjectValues::Apply(*root, node, binder_, src, errors_);
    if (auto ov = node.find("overrides"); ov != node.end()) {
        PrefabOverrides::Apply(*root, *ov, binder_, src, errors_);
    }
    if (auto c = node.find("components"); c != node.end()) {
        // Uses the instance's source, not the prefab's: for an instance placed in a scene, the
        // fields of components added here find their references among the scene's roots.
        AddComponents(root, *c, src);
    }
    if (auto ch = node.find("children"); ch != node.end()) {
        BuildChildren(root, *ch, src);
    }
    return root;
}

void ObjectBuilder::AddComponents(SceneObject* o, const json& list, const Source& src) {
    std::string where = src.file + ": " + o->Path() + ": ";
    if (!list.is_array()) {
        errors_.Add(where + "components: expected a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        std::string at = where + "components[" + std::to_string(i) + "]";
        if (!c.is_object()) {
            errors_.Add(at + ": expected an object");
            // A bad entry is skipped and the rest are still added; the index in the error line is
            // the entry's place in the list, from 0.
            continue;
        }
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) {
            errors_.Add(at + ": type: expected a component type name");
            continue;
        }
        const TypeInfoBase* info = TypeRegistry::Find(type->get<std::string>());
        if (!info) {
            errors_.Add(at + ": type: unknown component type \"" + type->get<std::string>() + "\"");
            continue;
        }
        Component* comp = o->AddComponent(*info);
        if (!comp) {
            errors_.Add(at + ": type: \"" + info->Name() + "\" cannot be added to an object");
            continue;
        }
        for (auto& [field, value] : c.items()) {
            if (field != "type") {
                // Queue stores the address of `value`, so the document it lies in must outlive
                // Finish.
                binder_.Queue(comp, field, value, src);
            }
        }
    }
}

bool ObjectBuilder::BuildSceneFile(Runtime& rt, const std::string& sceneName,
                                   std::vector<std::string>& errors, bool keep,
                                   Dependencies* deps) {
    // Layer names must be defined before any object is built that may name one.
    LayerFile::Ensure();
    fs::path path = SceneLoader::ScenePath(sceneName);
    JsonFiles::Stamp stamp;
    std::string error;
    auto doc = JsonFiles::Read(path, stamp, error);
    // Recorded before the failure return below, so the caller learns which file was looked for
    // even when it is missing or broken.
    if (deps) {
        deps->emplace_back(path.generic_string(), stamp);
    }
    if (!doc) {
        errors.push_back(error.empty() ? JsonFiles::Label(path) + ": no scene file named \"" +
                                             sceneName + "\""
                                       : error);
        return false;
    }
    ObjectBuilder b(rt, errors);
    b.BuildScene(*doc, JsonFiles::Label(path));
    b.Finish();
    if (deps) {
        deps->insert(deps->end(), b.FilesRead().begin(), b.FilesRead().end());
    }
    // With `keep` false the build is a pure check: the objects go even on success, and the result
    // still tells whether the file loaded without errors.
    if (b.Failed() || !keep) {
        b.DestroyAll();
    }
    return !b.Failed();
}

} // namespace engine
