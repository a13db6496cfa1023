#pragma once

#include "game/platform/animation.h"
#include "game/platform/input.h"
#include "game/platform/scene.h"

#include <string>

namespace game {

// A toy that plays one of its animations when tapped; the rattle ("Zvecka") also rattles.
class ToyClickAnimation : public Behaviour {
public:
    // The state of its own animator to play.
    std::string AnimationName;
    // Taken from the toy's own object at the first tap when the scene leaves it empty.
    Ref<Animator> anim;

    static void Describe(TypeInfo<ToyClickAnimation>& t);
    void OnPointerClick(const PointerEvent& e) override;
};

} // namespace game
