#pragma once

#include "game/mechanics/DragItem.h"
#include "game/mechanics/ItemAction.h"
#include "game/minigames/MinigameBase.h"
#include "game/platform/animation.h"
#include "game/platform/sprites.h"
#include "game/platform/ui.h"

#include <string>
#include <vector>

namespace game {

class Spoon;

// Feeding with the blender: three fruits into the blender, the blender button, the mash poured
// into the dish, five spoonfuls for the baby and a wipe of its face with the tissue.
class Minigame5A : public MinigameBase {
public:
    static int CompletedActionNo;

    int phase = 0;
    int fruitCount = 0;
    Ref<Animator> animDish;
    // On the spoon's own object, beside its Spoon behaviour.
    Ref<Animator> animSpoon;
    Ref<Animator> animBlender;
    Ref<ItemAction> BlenderButton;
    Ref<DragItem> BlenderTopPart;
    Ref<CanvasGroup> cgTissue;
    Ref<Image> DishFood;
    Ref<SceneObject> DishFoodEndPos;
    // The chopped-fruit slots inside the blender, filled in the order the fruits arrive.
    std::vector<Ref<Image>> FruitChops;
    // The chopped look of fruit n is element n - 1.
    SpriteArray SpriteFruitChops;

    static constexpr int kActions = 5;
    static constexpr int kFruits = 3;
    // The tissue's number among the draggable items.
    static constexpr int kTissueItem = 4;

    static void Describe(TypeInfo<Minigame5A>& t);

    void NextPhase(std::string phaseState);
    Sequence WaitNextPhase(std::string phaseState);
    void ShowChoppedFruitBlender(int fruitNo);
    void CompletedAction() override;
    void ShowTut() override;

protected:
    int& ActionCount() override { return CompletedActionNo; }
    int ActionsToComplete() const override { return kActions; }
    Sequence StartMinigame() override;
    void StartMood(BabyController& baby) override;

private:
    Spoon* TheSpoon() const;
};

} // namespace game
