#include "engine/assets/SceneLoader.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Sprite.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// ---------------------------------------------------------------- files

struct Stamp {
    bool exists = false;
    fs::file_time_type time{};
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const fs::path& p) {
    Stamp s;
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) {
        return s;
    }
    s.exists = true;
    s.time = fs::last_write_time(p, ec);
    s.size = fs::file_size(p, ec);
    return s;
}

// The file's name in error lines: below the asset root, with forward slashes.
std::string Label(const fs::path& p) {
    std::error_code ec;
    fs::path rel = fs::relative(p, AssetRoot(), ec);
    if (ec || rel.empty() || rel.native().starts_with("..")) {
        return p.generic_string();
    }
    return rel.generic_string();
}

// The document parser of json::parse, keeping a syntax error instead of throwing it (the
// WebAssembly module is built without exceptions).
struct DocumentParser : nlohmann::detail::json_sax_dom_parser<json> {
    explicit DocumentParser(json& result) : json_sax_dom_parser(result, false) {}
    bool parse_error(size_t at, const std::string&, const nlohmann::detail::exception& e) {
        failed = true;
        byte = at;
        what = e.what();
        return false;
    }
    bool failed = false;
    size_t byte = 0;
    std::string what;
};

// Parses JSON text; a syntax error becomes one line with the line and column of the fault.
std::optional<json> ParseText(const std::string& text, const std::string& label,
                              std::string& error) {
    json result;
    DocumentParser parser(result);
    json::sax_parse(text, &parser);
    if (!parser.failed) {
        return result;
    }
    size_t end = std::min<size_t>(parser.byte == 0 ? 0 : parser.byte - 1, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    std::string what = parser.what;
    // nlohmann's text: "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
    if (auto at = what.find("parse error"); at != std::string::npos) {
        if (auto colon = what.find(": ", at); colon != std::string::npos) {
            what = what.substr(colon + 2);
        }
    }
    error = label + ":" + std::to_string(line) + ":" + std::to_string(end - lineStart + 1) +
            ": JSON syntax error: " + what;
    return std::nullopt;
}

struct ParsedFile {
    Stamp stamp;
    std::shared_ptr<const json> doc; // null: missing or broken
    std::string error;               // the syntax error line, if broken
};

std::map<std::string, ParsedFile>& FileCache() {
    static std::map<std::string, ParsedFile> cache;
    return cache;
}

// The parsed file, or null with `error` set (empty error: the file does not exist).
std::shared_ptr<const json> ReadJsonFile(const fs::path& path, Stamp& stamp, std::string& error) {
    stamp = StampOf(path);
    std::string key = path.generic_string();
    auto& cache = FileCache();
    if (auto it = cache.find(key); it != cache.end() && it->second.stamp == stamp) {
        error = it->second.error;
        return it->second.doc;
    }
    ParsedFile f;
    f.stamp = stamp;
    if (stamp.exists) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        if (!in) {
            f.error = Label(path) + ": cannot read the file";
        } else if (auto doc = ParseText(ss.str(), Label(path), f.error)) {
            f.doc = std::make_shared<const json>(std::move(*doc));
        }
    }
    cache[key] = f;
    error = f.error;
    return f.doc;
}

// ---------------------------------------------------------------- asset kinds and checks

std::map<std::string, SceneLoader::AssetReader>& Readers() {
    static std::map<std::string, SceneLoader::AssetReader> readers = [] {
        std::map<std::string, SceneLoader::AssetReader> r;
        r["sprites"] = [](const json& v, void* out, std::string& err) {
            if (!v.is_string()) {
                err = "expected a sprite resource name (string)";
                return false;
            }
            auto sprites = LoadAllSprites(v.get<std::string>());
            if (sprites.empty()) {
                err = "no sprites in sprites/" + v.get<std::string>();
                return false;
            }
            *static_cast<std::vector<SpritePtr>*>(out) = std::move(sprites);
            return true;
        };
        return r;
    }();
    return readers;
}

std::vector<SceneLoader::AssetCheck>& Checks() {
    static std::vector<SceneLoader::AssetCheck> checks;
    return checks;
}

// assets/layers.json, once per asset root. Its errors are logged then, and kept for
// ValidateAllAssets.
const std::vector<std::string>& EnsureLayers() {
    static std::string loadedFor;
    static std::vector<std::string> errors;
    std::string root = AssetRoot().generic_string();
    if (loadedFor == root) {
        return errors;
    }
    loadedFor = root;
    errors.clear();
    fs::path path = AssetRoot() / "layers.json";
    Stamp stamp;
    std::string error;
    auto doc = ReadJsonFile(path, stamp, error);
    if (!doc) {
        if (!error.empty()) {
            errors.push_back(error);
            Log(error);
        }
        return errors;
    }
    const json* list = doc->is_object() && doc->contains("layers") ? &(*doc)["layers"] : nullptr;
    if (!list || !list->is_array()) {
        errors.push_back(Label(path) + ": layers: expected {\"layers\": [names]}");
        Log(errors.back());
        return errors;
    }
    for (auto& n : *list) {
        if (!n.is_string() || LayerMask::Define(n.get<std::string>()) < 0) {
            errors.push_back(Label(path) + ": layers: " + n.dump() +
                             " is not a layer name, or there are more than " +
                             std::to_string(LayerMask::kMaxLayers) + " layers");
        }
    }
    for (auto& e : errors) {
        Log(e);
    }
    return errors;
}

// ---------------------------------------------------------------- building

const std::set<std::string> kObjectKeys = {"name",     "active", "layer",      "position",
                                           "rotation", "scale",  "components", "children"};
const std::set<std::string> kInstanceKeys = {"prefab",     "name",     "active", "layer",
                                             "position",   "rotation", "scale",  "overrides",
                                             "components", "children"};
const std::set<std::string> kOverrideKeys = {"active",   "layer", "position",
                                             "rotation", "scale", "components"};

// Values of one file: where its references start from. `base` null: the roots of the load.
struct Source {
    std::string file;
    SceneObject* base = nullptr;
};

class Builder;

class Context : public FieldContext {
public:
    Context(Builder& b, const Source& src, std::string label)
        : b_(b), src_(src), label_(std::move(label)) {}
    SceneObject* Resolve(const std::string& path) override;
    bool ReadAsset(const std::string& kind, const json& value, void* out,
                   std::string& error) override {
        auto it = Readers().find(kind);
        if (it == Readers().end()) {
            error = "no asset kind \"" + kind + "\"";
            return false;
        }
        return it->second(value, out, error);
    }
    void Defer(DeferredCheck check) override;

private:
    Builder& b_;
    Source src_;
    std::string label_;
};

class Builder {
public:
    Builder(Runtime& rt, std::vector<std::string>& errors) : rt_(rt), errors_(errors) {}

    void Error(const std::string& line) {
        failed_ = true;
        if (seen_.insert(line).second) {
            errors_.push_back(line);
        }
    }
    bool Failed() const { return failed_; }
    const std::vector<std::pair<std::string, Stamp>>& Dependencies() const { return deps_; }

    void BuildScene(const json& doc, const std::string& file) {
        Source src{file, nullptr};
        if (!doc.is_object()) {
            Error(file + ": expected {\"objects\": [...]}");
            return;
        }
        for (auto& [key, _] : doc.items()) {
            if (key != "objects") {
                Error(file + ": " + key + ": unknown key");
            }
        }
        auto it = doc.find("objects");
        if (it == doc.end() || !it->is_array()) {
            Error(file + ": objects: expected a list of objects");
            return;
        }
        for (auto& node : *it) {
            if (SceneObject* o = BuildObject(node, nullptr, src, false)) {
                made_.push_back(o);
            }
        }
    }

    SceneObject* BuildPrefab(const std::string& prefabName, SceneObject* parent) {
        json node = {{"prefab", prefabName}};
        SceneObject* o = BuildInstance(
            node, parent, Source{Label(SceneLoader::PrefabPath(prefabName)), nullptr}, false);
        if (o) {
            made_.push_back(o);
        }
        return o;
    }

    // Field values and deferred checks, once the whole tree stands.
    void Finish() {
        for (auto& p : pending_) {
            std::string label = p.src.file + ": " + p.comp->Object()->Path() + ": " +
                                p.comp->Type()->Name() + "." + p.field->name;
            Context ctx(*this, p.src, label);
            std::string err;
            bool ok = false;
#if defined(__cpp_exceptions)
            try {
                ok = p.field->read(*p.comp, *p.value, ctx, err);
            } catch (const std::exception& e) {
                err = std::string("bad value: ") + e.what();
            }
#else
            // Built without exceptions (the WebAssembly module) a value of the wrong JSON type
            // stops the program: its assets are the ones --check-assets passes on the desktop.
            ok = p.field->read(*p.comp, *p.value, ctx, err);
#endif
            if (!ok) {
                Error(label + ": " + (err.empty() ? "bad value" : err));
            }
        }
        pending_.clear();
        for (size_t i = 0; i < deferred_.size(); ++i) { // checks may not add checks, but be safe
            std::string err;
            if (!deferred_[i].check(err)) {
                Error(deferred_[i].label + ": " + (err.empty() ? "check failed" : err));
            }
        }
        deferred_.clear();
    }

    // Destroys what was built; behaviours of a batch not yet closed are never created.
    void DestroyAll() {
        for (auto* o : made_) {
            rt_.Destroy(o);
        }
        made_.clear();
    }

    SceneObject* Resolve(const Source& src, const std::string& path) const {
        if (src.base) {
            return path.empty() || path == "." ? src.base : src.base->Find(path);
        }
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (auto* r : made_) {
            if (r->Name() != first || r->IsDestroyed()) {
                continue;
            }
            if (slash == std::string::npos) {
                return r;
            }
            if (SceneObject* o = r->Find(path.substr(slash + 1))) {
                return o;
            }
        }
        return nullptr;
    }

    void AddDeferred(std::string label, FieldContext::DeferredCheck check) {
        deferred_.push_back({std::move(label), std::move(check)});
    }

private:
    struct Pending {
        Component* comp;
        const FieldInfo* field;
        const json* value;
        Source src;
    };
    struct Deferred {
        std::string label;
        FieldContext::DeferredCheck check;
    };

    static std::string PathFor(SceneObject* parent, const std::string& name) {
        return parent ? parent->Path() + "/" + name : name;
    }

    SceneObject* BuildObject(const json& node, SceneObject* parent, Source src, bool prefabRoot) {
        if (!node.is_object()) {
            Error(src.file + ": " + PathFor(parent, "?") + ": expected an object");
            return nullptr;
        }
        if (node.contains("prefab")) {
            return BuildInstance(node, parent, src, prefabRoot);
        }
        auto name = node.find("name");
        if (name == node.end() || !name->is_string()) {
            Error(src.file + ": " + PathFor(parent, "?") + ": name: expected a string");
            return nullptr;
        }
        SceneObject* o = rt_.CreateObject(name->get<std::string>(), parent);
        if (prefabRoot) {
            src.base = o;
        }
        for (auto& [key, _] : node.items()) {
            if (!kObjectKeys.count(key)) {
                Error(src.file + ": " + o->Path() + ": " + key + ": unknown key");
            }
        }
        ApplyObjectValues(o, node, src);
        if (auto c = node.find("components"); c != node.end()) {
            AddComponents(o, *c, src);
        }
        if (auto ch = node.find("children"); ch != node.end()) {
            BuildChildren(o, *ch, src);
        }
        return o;
    }

    void BuildChildren(SceneObject* o, const json& list, const Source& src) {
        if (!list.is_array()) {
            Error(src.file + ": " + o->Path() + ": children: expected a list of objects");
            return;
        }
        for (auto& child : list) {
            BuildObject(child, o, src, false);
        }
    }

    SceneObject* BuildInstance(const json& node, SceneObject* parent, Source src, bool prefabRoot) {
        auto p = node.find("prefab");
        auto rename = node.find("name");
        std::string shown = rename != node.end() && rename->is_string() ? rename->get<std::string>()
                            : p->is_string()                            ? p->get<std::string>()
                                                                        : "?";
        std::string where = src.file + ": " + PathFor(parent, shown);
        if (!p->is_string()) {
            Error(where + ": prefab: expected a prefab name (string)");
            return nullptr;
        }
        std::string prefabName = p->get<std::string>();
        if (std::find(stack_.begin(), stack_.end(), prefabName) != stack_.end()) {
            Error(where + ": prefab: \"" + prefabName + "\" contains itself");
            return nullptr;
        }
        fs::path file = SceneLoader::PrefabPath(prefabName);
        Stamp stamp;
        std::string error;
        auto doc = ReadJsonFile(file, stamp, error);
        deps_.emplace_back(file.generic_string(), stamp);
        if (!doc) {
            Error(error.empty()
                      ? where + ": prefab: no prefab \"" + prefabName + "\" (" + Label(file) + ")"
                      : error);
            return nullptr;
        }
        docs_.push_back(doc);
        stack_.push_back(prefabName);
        SceneObject* root = BuildObject(*doc, parent, Source{Label(file), nullptr}, true);
        stack_.pop_back();
        if (!root) {
            return nullptr;
        }
        if (prefabRoot) {
            src.base = root;
        }
        for (auto& [key, _] : node.items()) {
            if (!kInstanceKeys.count(key)) {
                Error(where + ": " + key + ": unknown key");
            }
        }
        if (rename != node.end()) {
            if (rename->is_string()) {
                root->SetName(rename->get<std::string>());
            } else {
                Error(where + ": name: expected a string");
            }
        }
        ApplyObjectValues(root, node, src);
        if (auto ov = node.find("overrides"); ov != node.end()) {
            ApplyOverrides(root, *ov, src);
        }
        if (auto c = node.find("components"); c != node.end()) {
            AddComponents(root, *c, src);
        }
        if (auto ch = node.find("children"); ch != node.end()) {
            BuildChildren(root, *ch, src);
        }
        return root;
    }

    void ApplyOverrides(SceneObject* root, const json& overrides, const Source& src) {
        std::string where = src.file + ": " + root->Path() + ": overrides";
        if (!overrides.is_object()) {
            Error(where + ": expected {\"<path>\": {...}}");
            return;
        }
        for (auto& [path, values] : overrides.items()) {
            std::string at = where + ".\"" + path + "\"";
            SceneObject* target = path.empty() || path == "." ? root : root->Find(path);
            if (!target) {
                Error(at + ": no object at that path in the prefab");
                continue;
            }
            if (!values.is_object()) {
                Error(at + ": expected an object");
                continue;
            }
            for (auto& [key, _] : values.items()) {
                if (!kOverrideKeys.count(key)) {
                    Error(at + ": " + key + ": unknown key");
                }
            }
            ApplyObjectValues(target, values, src);
            auto comps = values.find("components");
            if (comps == values.end()) {
                continue;
            }
            if (!comps->is_object()) {
                Error(at + ": components: expected {\"<Type>[#n]\": {field: value}}");
                continue;
            }
            for (auto& [key, fields] : comps->items()) {
                std::string typeName = key;
                int index = 0;
                if (auto hash = key.find('#'); hash != std::string::npos) {
                    typeName = key.substr(0, hash);
                    if (!ParseInt(key.substr(hash + 1), index)) {
                        index = -1;
                    }
                }
                // The registered name is what files use; the exact class, not a derived one.
                const TypeInfoBase* wanted = TypeRegistry::Find(typeName);
                Component* comp = nullptr;
                int seen = 0;
                for (auto& c : target->Components()) {
                    bool match =
                        c->Type() && (wanted ? c->Type() == wanted : c->Type()->Name() == typeName);
                    if (match && !c->IsDestroyed() && seen++ == index) {
                        comp = c.get();
                        break;
                    }
                }
                std::string cat = src.file + ": " + target->Path() + ": " + key;
                if (!comp) {
                    Error(cat + ": no such component on the prefab's object");
                    continue;
                }
                if (!fields.is_object()) {
                    Error(cat + ": expected {field: value}");
                    continue;
                }
                for (auto& [field, value] : fields.items()) {
                    QueueField(comp, field, value, src);
                }
            }
        }
    }

    void ApplyObjectValues(SceneObject* o, const json& node, const Source& src) {
        auto fail = [&](const std::string& key, const std::string& what) {
            Error(src.file + ": " + o->Path() + ": " + key + ": " + what);
        };
        if (auto v = node.find("layer"); v != node.end()) {
            int layer = v->is_string() ? LayerMask::Define(v->get<std::string>()) : -1;
            if (layer < 0) {
                fail("layer", v->is_string() ? "too many layers (at most " +
                                                   std::to_string(LayerMask::kMaxLayers) + ")"
                                             : "expected a layer name");
            } else {
                o->layer = layer;
            }
        }
        if (auto v = node.find("position"); v != node.end()) {
            Vec3 p;
            std::string err;
            Context ctx(*this, src, "");
            if (FieldCodec<Vec3>::Read(*v, p, ctx, err)) {
                o->SetLocalPosition(p);
            } else {
                fail("position", "expected [x, y] or [x, y, z]");
            }
        }
        if (auto v = node.find("rotation"); v != node.end()) {
            if (v->is_number()) {
                o->SetLocalRotation(v->get<float>());
            } else {
                fail("rotation", "expected a number (degrees)");
            }
        }
        if (auto v = node.find("scale"); v != node.end()) {
            Vec3 s{1, 1, 1};
            bool ok = true;
            if (v->is_number()) {
                s = {v->get<float>(), v->get<float>(), 1};
            } else if (v->is_array() && (v->size() == 2 || v->size() == 3)) {
                for (size_t i = 0; i < v->size(); ++i) {
                    ok = ok && (*v)[i].is_number();
                }
                if (ok) {
                    s = {(*v)[0].get<float>(), (*v)[1].get<float>(),
                         v->size() == 3 ? (*v)[2].get<float>() : 1.0f};
                }
            } else {
                ok = false;
            }
            if (ok) {
                o->SetLocalScale(s);
            } else {
                fail("scale", "expected a number or a list of 2 or 3 numbers");
            }
        }
        if (auto v = node.find("active"); v != node.end()) {
            if (v->is_boolean()) {
                o->SetActive(v->get<bool>());
            } else {
                fail("active", "expected true or false");
            }
        }
    }

    void AddComponents(SceneObject* o, const json& list, const Source& src) {
        std::string where = src.file + ": " + o->Path() + ": ";
        if (!list.is_array()) {
            Error(where + "components: expected a list");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            std::string at = where + "components[" + std::to_string(i) + "]";
            if (!c.is_object()) {
                Error(at + ": expected an object");
                continue;
            }
            auto type = c.find("type");
            if (type == c.end() || !type->is_string()) {
                Error(at + ": type: expected a component type name");
                continue;
            }
            const TypeInfoBase* info = TypeRegistry::Find(type->get<std::string>());
            if (!info) {
                Error(at + ": type: unknown component type \"" + type->get<std::string>() + "\"");
                continue;
            }
            Component* comp = o->AddComponent(*info);
            if (!comp) {
                Error(at + ": type: \"" + info->Name() + "\" cannot be added to an object");
                continue;
            }
            for (auto& [field, value] : c.items()) {
                if (field != "type") {
                    QueueField(comp, field, value, src);
                }
            }
        }
    }

    void QueueField(Component* comp, const std::string& field, const json& value,
                    const Source& src) {
        const FieldInfo* f = comp->Type()->FindField(field);
        if (!f) {
            Error(src.file + ": " + comp->Object()->Path() + ": " + comp->Type()->Name() + "." +
                  field + ": unknown field");
            return;
        }
        pending_.push_back({comp, f, &value, src});
    }

    Runtime& rt_;
    std::vector<std::string>& errors_;
    std::set<std::string> seen_;
    bool failed_ = false;
    std::vector<SceneObject*> made_;
    std::vector<Pending> pending_;
    std::vector<Deferred> deferred_;
    std::vector<std::string> stack_;
    std::vector<std::shared_ptr<const json>> docs_;
    std::vector<std::pair<std::string, Stamp>> deps_;
};

SceneObject* Context::Resolve(const std::string& path) {
    return b_.Resolve(src_, path);
}

void Context::Defer(DeferredCheck check) {
    b_.AddDeferred(label_, std::move(check));
}

// Opens a batch for the build so that no behaviour is created before every field is set.
class BatchScope {
public:
    explicit BatchScope(Runtime& rt) : rt_(rt) { rt_.BeginBatch(); }
    ~BatchScope() { rt_.EndBatch(); }
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;

private:
    Runtime& rt_;
};

// Builds a scene file; `keep` false throws the result away (checks and validation).
bool BuildSceneFile(Runtime& rt, const std::string& sceneName, std::vector<std::string>& errors,
                    bool keep, std::vector<std::pair<std::string, Stamp>>* deps) {
    EnsureLayers();
    fs::path path = SceneLoader::ScenePath(sceneName);
    Stamp stamp;
    std::string error;
    auto doc = ReadJsonFile(path, stamp, error);
    if (deps) {
        deps->emplace_back(path.generic_string(), stamp);
    }
    if (!doc) {
        errors.push_back(error.empty() ? Label(path) + ": no scene file named \"" + sceneName + "\""
                                       : error);
        return false;
    }
    BatchScope batch(rt);
    Builder b(rt, errors);
    b.BuildScene(*doc, Label(path));
    b.Finish();
    if (deps) {
        deps->insert(deps->end(), b.Dependencies().begin(), b.Dependencies().end());
    }
    if (b.Failed() || !keep) {
        b.DestroyAll();
    }
    return !b.Failed();
}

struct CheckResult {
    std::string root;
    std::vector<std::pair<std::string, Stamp>> deps;
    std::vector<std::string> errors;
};

std::map<std::string, CheckResult>& CheckCache() {
    static std::map<std::string, CheckResult> cache;
    return cache;
}

} // namespace

// ---------------------------------------------------------------- SceneLoader

fs::path SceneLoader::ScenePath(const std::string& sceneName) {
    return AssetRoot() / "scenes" / (sceneName + ".json");
}

fs::path SceneLoader::PrefabPath(const std::string& prefabName) {
    return AssetRoot() / "prefabs" / (prefabName + ".json");
}

void SceneLoader::ClearCache() {
    FileCache().clear();
    CheckCache().clear();
}

bool SceneLoader::LoadScene(Runtime& rt, const std::string& sceneName,
                            std::vector<std::string>& errors) {
    return BuildSceneFile(rt, sceneName, errors, true, nullptr);
}

bool SceneLoader::LoadSceneText(Runtime& rt, const std::string& text, const std::string& fileLabel,
                                std::vector<std::string>& errors) {
    EnsureLayers();
    std::string error;
    auto doc = ParseText(text, fileLabel, error);
    if (!doc) {
        errors.push_back(error);
        return false;
    }
    BatchScope batch(rt);
    Builder b(rt, errors);
    b.BuildScene(*doc, fileLabel);
    b.Finish();
    if (b.Failed()) {
        b.DestroyAll();
    }
    return !b.Failed();
}

SceneObject* SceneLoader::InstantiatePrefab(Runtime& rt, const std::string& prefabName,
                                            SceneObject* parent, std::vector<std::string>& errors) {
    EnsureLayers();
    BatchScope batch(rt);
    Builder b(rt, errors);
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
                                [](auto& d) { return StampOf(d.first) == d.second; });
        if (same) {
            errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
            return it->second.errors.empty();
        }
    }
    CheckResult result;
    bool ok = BuildSceneFile(rt, sceneName, result.errors, false, &result.deps);
    errors.insert(errors.end(), result.errors.begin(), result.errors.end());
    cache[key] = std::move(result);
    return ok;
}

void SceneLoader::Install(Runtime& rt) {
    EnsureLayers(); // physics may ask for layers by name before the first scene loads
    // The check runs before the current scene is unloaded, so a broken file leaves it in place.
    rt.SetSceneCheck([](Runtime& r, const std::string& name) {
        std::vector<std::string> errors;
        bool ok = CheckScene(r, name, errors);
        for (auto& e : errors) {
            Log(e);
        }
        return ok;
    });
    rt.SetSceneSource([](Runtime& r, const std::string& name) {
        std::vector<std::string> errors;
        bool ok = LoadScene(r, name, errors);
        for (auto& e : errors) {
            Log(e);
        }
        return ok;
    });
}

bool SceneLoader::ValidateAllAssets(std::vector<std::string>& errors,
                                    const std::vector<std::string>& sceneNames) {
    std::vector<std::string> found;
    const auto& layerErrors = EnsureLayers();
    found.insert(found.end(), layerErrors.begin(), layerErrors.end());

    auto listFiles = [](const fs::path& dir, bool recursive) {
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
        std::sort(files.begin(), files.end());
        return files;
    };

    {
        // A scratch world: what validation builds never meets the game's objects or systems.
        Runtime scratch;
        fs::path scenes = AssetRoot() / "scenes";
        for (auto& file : listFiles(scenes, false)) {
            std::string name = file.stem().string();
            if (!sceneNames.empty() &&
                std::find(sceneNames.begin(), sceneNames.end(), name) == sceneNames.end()) {
                found.push_back(Label(file) + ": \"" + name + "\" is not one of the game's scenes");
            }
            BuildSceneFile(scratch, name, found, false, nullptr);
        }
        fs::path prefabs = AssetRoot() / "prefabs";
        for (auto& file : listFiles(prefabs, true)) {
            fs::path rel = fs::relative(file, prefabs);
            std::string name = (rel.parent_path() / rel.stem()).generic_string();
            BatchScope batch(scratch);
            Builder b(scratch, found);
            b.BuildPrefab(name, nullptr);
            b.Finish();
            b.DestroyAll();
        }
    }
    for (auto& check : Checks()) {
        check(found);
    }
    // The same fault seen through several scenes is one line.
    std::set<std::string> seen;
    size_t before = errors.size();
    for (auto& e : found) {
        if (seen.insert(e).second) {
            errors.push_back(e);
        }
    }
    return errors.size() == before;
}

void SceneLoader::RegisterAssetReader(const std::string& kind, AssetReader reader) {
    Readers()[kind] = std::move(reader);
}

void SceneLoader::AddAssetCheck(AssetCheck check) {
    Checks().push_back(std::move(check));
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
