#pragma once

#include "engine/core/Runtime.h"

#include <vector>

namespace engine {

class Animator;

// Advances every active and enabled animator once a frame, in the animation stage (after the
// frame's updates, delayed calls and sequences; clip events fire here). Animators join when they
// attach and leave when they detach; ones added during the stage start on the next frame.
class AnimationSystem : public RuntimeSystem {
public:
    explicit AnimationSystem(Runtime& runtime) : runtime_(runtime) {}

    void Add(Animator* animator);
    void Remove(Animator* animator);
    size_t Count() const;

    void OnAnimationStage(float dt) override;

private:
    Runtime& runtime_;
    std::vector<Animator*> animators_;
    bool iterating_ = false;
    bool holes_ = false;
};

} // namespace engine
