#pragma once

// What a component field reads through while a scene or prefab loads: paths resolved among the
// load's objects, asset kinds through the registered readers, checks deferred to the end.

#include "engine/assets/FieldBinder.h"
#include "engine/core/TypeInfo.h"

#include <string>

namespace engine {

class BindingContext : public FieldContext {
public:
    // `label` starts the error line of a deferred check that fails.
    BindingContext(FieldBinder& binder, const FieldBinder::Source& src, std::string label)
        : binder_(binder), src_(src), label_(std::move(label)) {}

    SceneObject* Resolve(const std::string& path) override;
    bool ReadAsset(const std::string& kind, const nlohmann::json& value, void* out,
                   std::string& error) override;
    void Defer(DeferredCheck check) override;

private:
    FieldBinder& binder_;
    FieldBinder::Source src_;
    std::string label_;
};

} // namespace engine
