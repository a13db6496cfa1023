#pragma once

// The component fields of one load: queued while the objects are built and read once the whole
// tree stands, so that a reference may name an object that comes later in the file; then the
// checks the fields deferred (button bindings, clip events).

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class LoadErrors;
class SceneObject;

class FieldBinder {
public:
    // The values of one file, and where its references start from: a prefab's root, or (null)
    // the roots of the load.
    struct Source {
        std::string file;
        SceneObject* base = nullptr;
    };

    // `roots` are the load's roots as they are built.
    FieldBinder(const std::vector<SceneObject*>& roots, LoadErrors& errors)
        : roots_(roots), errors_(errors) {}

    // Queues a value for a component's field; an unknown field is an error at once. The value
    // must outlive Bind.
    void Queue(Component* comp, const std::string& field, const nlohmann::json& value,
               const Source& src);
    // Reads every queued value, then runs the deferred checks.
    void Bind();
    // The same one value or one check at a time: false when nothing was left to do.
    bool BindNext();

    // The object a path of that source names, or null.
    SceneObject* Resolve(const Source& src, const std::string& path) const;
    // A check to run once every value is read; its failure is an error line starting `label`.
    void Defer(std::string label, FieldContext::DeferredCheck check);

private:
    struct Pending {
        Component* comp;
        const FieldInfo* field;
        const nlohmann::json* value;
        Source src;
    };
    struct Deferred {
        std::string label;
        FieldContext::DeferredCheck check;
    };

    const std::vector<SceneObject*>& roots_;
    LoadErrors& errors_;
    std::vector<Pending> pending_;
    std::vector<Deferred> deferred_;
    size_t bound_ = 0, checked_ = 0; // how many of each are done
};

} // namespace engine
