/*
 * Holds a load's field values until its objects exist, then reads them one step at a time through
 * a BindingContext. Reading a value may defer a check, and the checks start once the value queue
 * is empty. A failed value or check becomes an error line and the work goes on, so one load
 * reports as many faults as it can.
 */
#include "engine/assets/FieldBinder.h"

#include "engine/assets/BindingContext.h"
#include "engine/assets/LoadErrors.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace engine {

void FieldBinder::Queue(Component* comp, const std::string& field, const nlohmann::json& value,
                        const Source& src) {
    const FieldInfo* f = comp->Type()->FindField(field);
    if (!f) {
        errors_.Add(src.file + ": " + comp->Object()->Path() + ": " + comp->Type()->Name() + "." +
                    field + ": unknown field");
        return;
    }
    pending_.push_back({comp, f, &value, src});
}

void FieldBinder::Bind() {
    while (BindNext()) {
    }
}

bool FieldBinder::BindNext() {
    if (bound_ < pending_.size()) {
        // BindingContext lets a field defer checks but not queue values, which could move
        // `pending_` under this reference.
        const Pending& p = pending_[bound_++];
        std::string label = p.src.file + ": " + p.comp->Object()->Path() + ": " +
                            p.comp->Type()->Name() + "." + p.field->name;
        BindingContext ctx(*this, p.src, label);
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
            errors_.Add(label + ": " + (err.empty() ? "bad value" : err));
        }
        // True means a step was done, not that it succeeded.
        return true;
    }
    pending_.clear();
    bound_ = 0;
    if (checked_ < deferred_.size()) { // checks may not add checks, but be safe
        // Moved out before it runs, because a check that defers another could reallocate
        // `deferred_`.
        Deferred d = std::move(deferred_[checked_++]);
        std::string err;
        if (!d.check(err)) {
            errors_.Add(d.label + ": " + (err.empty() ? "check failed" : err));
        }
        return true;
    }
    deferred_.clear();
    checked_ = 0;
    return false;
}

SceneObject* FieldBinder::Resolve(const Source& src, const std::string& path) const {
    if (src.base) {
        // Within a prefab an empty path or "." is its root, and other paths are searched from
        // there.
        return path.empty() || path == "." ? src.base : src.base->Find(path);
    }
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    // Several roots may share a name: "UI/Panel" tries each live root called "UI" until one has
    // "Panel", while plain "UI" gives the first live one.
    for (auto* r : roots_) {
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

void FieldBinder::Defer(std::string label, FieldContext::DeferredCheck check) {
    deferred_.push_back({std::move(label), std::move(check)});
}

} // namespace engine
