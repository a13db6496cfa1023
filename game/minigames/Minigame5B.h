#pragma once

#include "game/mechanics/DragItem.h"
#include "game/minigames/MinigameBase.h"
#include "game/platform/animation.h"
#include "game/platform/ui.h"

#include <string>
#include <vector>

namespace game {

class Spoon;

// Feeding with cereal: the milk, the cereal and the fruit poured into the dish in turn from a
// queue of three containers, the food stirred with the spoon, five spoonfuls for the baby and a
// wipe of its face with the tissue. The food in the dish is five stacked layers that cross-fade
// as the ingredients arrive.
class Minigame5B : public MinigameBase {
public:
    static int CompletedActionNo;

    int phase = 0;
    // On the spoon's own object, beside its Spoon behaviour.
    Ref<Animator> animSpoon;
    // The containers, draggable items 1, 2 and 3; the milk stands in front at the start.
    Ref<SceneObject> Milk;
    Ref<SceneObject> Cereal;
    Ref<SceneObject> FruitBowl;
    Ref<CanvasGroup> cgTissue;
    // 0 milk, 1 and 2 cereal soaking, 3 fruit added, 4 mixed.
    std::vector<Ref<Image>> DishFood;
    Ref<SceneObject> DishFoodEndPos;

    static constexpr int kActions = 6;
    static constexpr int kTissueItem = 4;

    static void Describe(TypeInfo<Minigame5B>& t);

    void NextPhase(std::string phaseState);
    Sequence WaitNextPhase(std::string phaseState);
    void ChangeSpriteCereal(int _index);
    void ChangeSpriteFruitsBowl();
    Sequence WaitChangeSprite(int _index);
    void CompletedAction() override;
    void ShowTut() override;

protected:
    int& ActionCount() override { return CompletedActionNo; }
    int ActionsToComplete() const override { return kActions; }
    void StartExtras() override;
    void StartMood(BabyController& baby) override;

private:
    Spoon* TheSpoon() const;
    Image* Layer(int k) const;
};

} // namespace game
