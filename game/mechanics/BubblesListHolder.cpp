/*
 * Hides and removes the bath's collected bubbles in one call.
 */
#include "game/mechanics/BubblesListHolder.h"

namespace game {

void BubblesListHolder::Describe(TypeInfo<BubblesListHolder>& t) {
    t.Method("WashBubbles", &BubblesListHolder::WashBubbles);
}

void BubblesListHolder::WashBubbles() {
    for (auto it = bubblesAnim.rbegin(); it != bubblesAnim.rend(); ++it) {
        if (Animator* anim = it->Get()) {
            anim->SetTrigger("tHide");
            // Destroying at once would cut off the hiding that the trigger has just started.
            World().Destroy(anim->Object(), 2);
        }
    }
    bubblesAnim.clear();
}

} // namespace game
