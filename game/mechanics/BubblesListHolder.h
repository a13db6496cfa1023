#pragma once

#include "game/platform/animation.h"
#include "game/platform/scene.h"

#include <vector>

namespace game {

// The bath's shared list of live bubbles, on the main camera: the soaps and the shampoo
// rubbing add theirs, the bath washes them all away at once.
class BubblesListHolder : public Behaviour {
public:
    // One animator per bubble alive in the scene, in the order made.
    std::vector<Ref<Animator>> bubblesAnim;

    static void Describe(TypeInfo<BubblesListHolder>& t);

    // Every bubble, last made first, plays "tHide" and goes 2 s later; the list is then empty.
    void WashBubbles();
};

} // namespace game
