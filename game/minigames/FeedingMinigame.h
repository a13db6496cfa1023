#pragma once

#include "game/minigames/MinigameBase.h"
#include "game/platform/animation.h"
#include "game/platform/ui.h"

#include <string>

namespace game {

class Spoon;

// What the two feeding controllers share: the phase counter, the spoon that comes out once the
// food is in the dish, the baby fed and then wiped with the tissue, the count that celebrates at
// the last action, and the hint for every count before it.
//
// Each controller keeps its own static CompletedActionNo and its own phase script
// (WaitNextPhase); the script awaits the shared steps below (co_await), so that both scenes
// time them alike.
class FeedingMinigame : public MinigameBase {
public:
    int phase = 0;
    // On the spoon's own object, beside its Spoon behaviour.
    Ref<Animator> animSpoon;
    Ref<CanvasGroup> cgTissue;
    Ref<SceneObject> DishFoodEndPos;

    // The tissue's number among the draggable items.
    static constexpr int kTissueItem = 4;

    // Runs the controller's phase script as "WaitNextPhase".
    void NextPhase(std::string phaseState);
    virtual Sequence WaitNextPhase(std::string phaseState) = 0;
    // The last action celebrates and the baby smiles; the others chime. The phase script shows
    // the next hint itself, once the scene is ready for it.
    void CompletedAction() override;
    // Every count short of the last has a hint of the same number.
    void ShowTut() override;

protected:
    void StartMood(BabyController& baby) override;

    Spoon* TheSpoon() const;

    // The food shown where it appeared and slid into the dish over a second of fixed steps,
    // growing to full size on the way; it stops when the food is gone.
    Sequence PourIntoDish(Ref<Image> food);

    // The spoon's entrance clip, with its behaviour already listening for the drag.
    void ShowSpoon();
    // Once the entrance is over the spoon's behaviour moves it, not its animation.
    void HandSpoonToBehaviour();

    // "FeedBaby": the baby calms, the action counts, the spoon leaves and the tissue fades in;
    // then it is the only item that may be dragged, and the next hint shows.
    Sequence FeedBaby();
    // "CleanBaby": the hint stops, the action counts and the tissue fades out; its object is
    // switched off at the end.
    Sequence CleanBaby();
};

} // namespace game
