#pragma once

#include "game/mechanics/ItemAction.h"
#include "game/minigames/MinigameBase.h"
#include "game/platform/scene.h"

#include <string>

namespace game {

// Bedtime: four preparations in any order (a toy and the pacifier from the top menu, the
// blanket pulled over the baby, the lamp switched), then the cradle rocked until the baby
// sleeps. The blanket and the lamp can be undone, which takes the action back off the count.
class Minigame3 : public MinigameBase {
public:
    using Super = MinigameBase;
    // Equals phase until the cradle is rocked; 5 at completion.
    static int CompletedActionNo;

    // Counts the preparations done (0 to 4), 5 once the baby sleeps.
    int phase = 0;
    Ref<ItemAction> Cradle;
    bool bToy = false;
    bool bPacifier = false;
    bool bBlanket = false;
    bool bLamp = false;
    // The sleeping effect, made active when the baby falls asleep.
    Ref<SceneObject> psSleeping;

    static constexpr int kActions = 5;

    static void Describe(TypeInfo<Minigame3>& t);

    void NextPhase(std::string phaseState);
    Sequence WaitNextPhase(std::string phaseState);
    // Runs at once: a preparation taken back (the blanket on every step of its way down).
    void UndoPhase(std::string phaseState);
    // From the cradle: 1 sleepy, 2 sleepier.
    void BabySleep(int state);
    // The counted form: at the fifth action the baby falls asleep and the scene celebrates.
    void CompletedAction() override;
    // The quiet form used by the undo: the count and the bar, a sound only when asked, never
    // the tutorial.
    void CompletedAction(bool playSound);
    // The first missing preparation, else the cradle.
    void ShowTut() override;

protected:
    int& ActionCount() override { return CompletedActionNo; }
    int ActionsToComplete() const override { return kActions; }
    void StartExtras() override;
    void CleanUpOnLeave() override;

private:
    // The cradle counts its swings exactly while all four preparations are done.
    void UpdateCradleCounting();
};

} // namespace game
