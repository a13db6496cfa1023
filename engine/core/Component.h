#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string_view>

namespace engine {

struct Sprite;
struct DrawList;
struct DrawContext;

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

    // Properties that animation clips may drive ("color.a", "fillAmount", "sprite", ...).
    // A clip binds a property name to an id once; per frame only ids are used.
    virtual int AnimatedPropertyId(std::string_view name) const {
        (void)name;
        return -1;
    }
    virtual void SetAnimatedFloat(int id, float value) { (void)id, (void)value; }
    virtual float GetAnimatedFloat(int id) const {
        (void)id;
        return 0;
    }
    virtual void SetAnimatedSprite(int id, const std::shared_ptr<const Sprite>& sprite) {
        (void)id, (void)sprite;
    }

    // Drawable components (images, text, particles) add what they show, in hierarchy order.
    virtual void AppendDrawItems(DrawList& list, const DrawContext& ctx) const {
        (void)list, (void)ctx;
    }

    // The pointer hit test asks every enabled component of a hit graphic's object and of its
    // ancestors; one refusal lets the hit pass through to whatever lies behind (a picture that
    // lets taps through). Screen pixels, y up.
    virtual bool AcceptsPointerHit(Vec2 screen) const {
        (void)screen;
        return true;
    }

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
