#pragma once

// Animation as the game sees it: animators (play a state by name, cross-fade, parameters,
// triggers, playback speed) and the controllers and clips they play. Clip events call methods
// by name on the behaviours of the animator's own object.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

namespace game {

using engine::AnimationClip;
using engine::AnimationClipPtr;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorControllerPtr;

} // namespace game
