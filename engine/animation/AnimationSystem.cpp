#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"

#include <algorithm>

namespace engine {

void AnimationSystem::Add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) {
        animators_.push_back(animator);
    }
}

void AnimationSystem::Remove(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) {
        return;
    }
    // While the stage walks the list, leave a hole so that indices stay put.
    if (iterating_) {
        *it = nullptr;
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

size_t AnimationSystem::Count() const {
    return static_cast<size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::OnAnimationStage(float dt) {
    (void)runtime_;
    const bool outer = !iterating_;
    iterating_ = true;
    const size_t n = animators_.size();
    for (size_t i = 0; i < n && i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        // An animator destroyed by an earlier one's event is marked at once and freed only after
        // it has left this list, so the pointer is still good to ask.
        if (a && !a->IsDestroyed() && a->IsActiveAndEnabled()) {
            a->Advance(dt);
        }
    }
    if (outer) {
        iterating_ = false;
        if (holes_) {
            std::erase(animators_, nullptr);
            holes_ = false;
        }
    }
}

} // namespace engine
