#pragma once

#include "game/mechanics/DragItem.h"
#include "game/minigames/FeedingMinigame.h"
#include "game/platform/animation.h"
#include "game/platform/ui.h"

#include <string>
#include <vector>

namespace game {

// Feeding with cereal: the milk, the cereal and the fruit poured into the dish in turn from a
// queue of three containers, the food stirred with the spoon, five spoonfuls for the baby and a
// wipe of its face with the tissue. The food in the dish is five stacked layers that cross-fade
// as the ingredients arrive.
class Minigame5B : public FeedingMinigame {
public:
    using Super = MinigameBase;
    static int CompletedActionNo;

    // The containers, draggable items 1, 2 and 3; the milk stands in front at the start.
    Ref<SceneObject> Milk;
    Ref<SceneObject> Cereal;
    Ref<SceneObject> FruitBowl;
    // 0 milk, 1 and 2 cereal soaking, 3 fruit added, 4 mixed.
    std::vector<Ref<Image>> DishFood;

    static constexpr int kActions = 6;

    static void Describe(TypeInfo<Minigame5B>& t);

    Sequence WaitNextPhase(std::string phaseState) override;
    void ChangeSpriteCereal(int _index);
    void ChangeSpriteFruitsBowl();
    Sequence WaitChangeSprite(int _index);

protected:
    int& ActionCount() override { return CompletedActionNo; }
    int ActionsToComplete() const override { return kActions; }
    void StartExtras() override;

private:
    Image* Layer(int k) const;
    // The container in front slides back to `back` and vanishes; with bringNext, `next` then
    // slides forward into the place it left.
    Sequence NextContainer(Ref<SceneObject> leaving, Ref<SceneObject> next, Vec3 back,
                           bool bringNext);
};

} // namespace game
