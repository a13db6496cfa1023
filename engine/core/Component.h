#pragma once

#include "engine/core/Ref.h"

#include <memory>

namespace engine {

class SceneObject;
class Runtime;
class TypeInfoBase;

// Anything attached to a scene object. Behaviours add callbacks; engine components (images,
// animators, sound sources, ...) hook into their systems through OnAttach and OnDetach.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject* Object() const { return object_; }
    Runtime& World() const;
    const TypeInfoBase* Type() const { return type_; }
    const LifeTokenPtr& Token() const { return token_; }
    bool IsDestroyed() const { return token_->target == nullptr; }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    // Engine hooks: the component joined a live object (after its fields were set) / is going.
    virtual void OnAttach() {}
    virtual void OnDetach() {}
    virtual void OnEnabledChanged() {}

    bool enabled_ = true;

private:
    friend class SceneObject;
    friend class Runtime;
    template <class T> friend class TypeInfo;
    SceneObject* object_ = nullptr;
    const TypeInfoBase* type_ = nullptr;
    LifeTokenPtr token_;
    bool attached_ = false;
};

} // namespace engine
