/*
 * Ties each component to a shared life token, which may outlive it and tells its holders when it
 * is gone, and handles switching it on and off.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::Component() : token_(std::make_shared<LifeToken>()) {
    token_->target = this;
}

Component::~Component() {
    token_->target = nullptr;
}

Runtime& Component::World() const {
    return object_->World();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The owner check must come first, since World() goes through object_ without testing it.
    if (enabled && object_ && object_->ActiveInHierarchy()) {
        if (auto* b = dynamic_cast<Behaviour*>(this)) {
            World().QueueStart(b);
        }
    }
    OnEnabledChanged();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && !IsDestroyed() && object_->ActiveInHierarchy();
}

} // namespace engine
