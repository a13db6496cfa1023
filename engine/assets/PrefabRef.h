#pragma once

#include "engine/core/TypeInfo.h"

#include <string>

namespace engine {

class SceneObject;

// A field naming a prefab that a behaviour copies at run time (bubbles, mosquitoes, popups).
// In a scene file it is the prefab's name ("Bubbles/Bubble") or null; a name with no prefab file
// is a load error. The prefab's own content is checked by ValidateAllAssets with every prefab.
class PrefabRef {
public:
    PrefabRef() = default;
    explicit PrefabRef(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    explicit operator bool() const { return !name_.empty(); }
    // A new copy under `parent` (a root when null); nullptr, with a log line, when it cannot be
    // built or the reference is empty.
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;

private:
    std::string name_;
};

template <> struct FieldCodec<PrefabRef> {
    static constexpr bool kIsReference = false;
    static bool Read(const nlohmann::json& j, PrefabRef& out, FieldContext& ctx, std::string& err);
};

} // namespace engine
