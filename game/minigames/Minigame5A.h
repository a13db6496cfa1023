#pragma once

#include "game/mechanics/DragItem.h"
#include "game/mechanics/ItemAction.h"
#include "game/minigames/FeedingMinigame.h"
#include "game/platform/animation.h"
#include "game/platform/sprites.h"
#include "game/platform/ui.h"

#include <string>
#include <vector>

namespace game {

// Feeding with the blender: three fruits into the blender, the blender button, the mash poured
// into the dish, five spoonfuls for the baby and a wipe of its face with the tissue.
class Minigame5A : public FeedingMinigame {
public:
    using Super = MinigameBase;
    static int CompletedActionNo;

    int fruitCount = 0;
    Ref<Animator> animDish;
    Ref<Animator> animBlender;
    Ref<ItemAction> BlenderButton;
    Ref<DragItem> BlenderTopPart;
    Ref<Image> DishFood;
    // The chopped-fruit slots inside the blender, filled in the order the fruits arrive.
    std::vector<Ref<Image>> FruitChops;
    // The chopped look of fruit n is element n - 1.
    SpriteArray SpriteFruitChops;

    static constexpr int kActions = 5;
    static constexpr int kFruits = 3;

    static void Describe(TypeInfo<Minigame5A>& t);

    Sequence WaitNextPhase(std::string phaseState) override;
    void ShowChoppedFruitBlender(int fruitNo);

protected:
    int& ActionCount() override { return CompletedActionNo; }
    int ActionsToComplete() const override { return kActions; }
    Sequence StartMinigame() override;
};

} // namespace game
