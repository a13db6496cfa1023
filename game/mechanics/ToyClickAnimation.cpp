#include "game/mechanics/ToyClickAnimation.h"

#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"

namespace game {

void ToyClickAnimation::Describe(TypeInfo<ToyClickAnimation>& t) {
    t.Field("AnimationName", &ToyClickAnimation::AnimationName);
    t.Field("anim", &ToyClickAnimation::anim);
}

void ToyClickAnimation::OnPointerClick(const PointerEvent&) {
    if (!anim) {
        anim = Ref<Animator>(GetComponent<Animator>());
    }
    if (Animator* a = anim.Get()) {
        // A tenth of the state's length to blend in, from the state's start.
        a->CrossFade(AnimationName, 0.1f, 0, 0);
    }
    if (AnimationName == "Zvecka") {
        GameServices::PlaySound(&SoundManager::RattleToy);
    }
}

} // namespace game
