/*
 * Forwards a field's requests: paths and deferred checks go to the load's FieldBinder with the
 * source and label stored here, asset values to the registered readers.
 */
#include "engine/assets/BindingContext.h"

#include "engine/assets/AssetReaders.h"

namespace engine {

SceneObject* BindingContext::Resolve(const std::string& path) {
    return binder_.Resolve(src_, path);
}

bool BindingContext::ReadAsset(const std::string& kind, const nlohmann::json& value, void* out,
                               std::string& error) {
    return AssetReaders::Read(kind, value, out, error);
}

void BindingContext::Defer(DeferredCheck check) {
    binder_.Defer(label_, std::move(check));
}

} // namespace engine
