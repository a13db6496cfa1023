#pragma once

#include "game/minigames/MinigameBase.h"
#include "game/platform/animation.h"
#include "game/platform/particles.h"
#include "game/platform/ui.h"

#include <string>
#include <vector>

namespace game {

class ItemAction;
class Muhotepaljka;
class SwatTally;

// Mosquitoes at night: mosquitoes buzz around the crying baby, more arriving every few seconds
// until there are twelve, and the player swats them (count 1 after the twelfth hit). Then the
// swatter leaves, a cream tube comes in and is tapped (2), the cream spots are rubbed in (3),
// the curtains are closed (4) and the lamp switched off (5): the baby falls asleep.
class Minigame7 : public MinigameBase {
public:
    using Super = MinigameBase;
    static int CompletedActionNo;

    // Copied for every new mosquito (an inactive object outside MosquitosHolder).
    Ref<SceneObject> prefMosquito;
    // Mosquitoes in the scene so far, placed and created.
    int mosquitosCount = 0;
    int mosqitoHits = 0;
    int phase = 0;
    Ref<Muhotepaljka> mt;
    // Parent of every mosquito, those placed in the scene included.
    Ref<SceneObject> MosquitosHolder;
    // The two curtain pictures; their parent carries the curtains' action.
    Ref<SceneObject> Curtains1;
    Ref<SceneObject> Curtains2;
    Ref<ItemAction> LampHandle;
    Ref<ItemAction> Krema;
    Ref<Animator> animKrema;
    Ref<SceneObject> SpotsHolderHead;
    Ref<SceneObject> SpotsHolderBody;
    // The spot images; built from the two holders when the scene leaves it empty.
    std::vector<Ref<Image>> CremeSpots;
    Ref<ItemAction> RubCream;
    Ref<SceneObject> psSleeping;
    // The swats counted where the child sees them, beside the progress bar (which moves only
    // after the last mosquito).
    Ref<SwatTally> swatTally;

    static constexpr int kActions = 5;
    static constexpr int kMosquitoes = 12;
    // The first mosquitoes come 5 s after the scene is created, then two more every 4 s.
    static constexpr float kFirstMosquitoes = 5;
    static constexpr float kMosquitoPeriod = 4;

    static void Describe(TypeInfo<Minigame7>& t);

    void OnCreate() override;

    void CreatMoquiotos();
    void NextPhase(std::string phaseState);
    Sequence WaitNextPhase(std::string phaseState);
    Sequence ShowCreamSpots();
    Sequence HideCreamSpots();
    void CompletedAction() override;
    void ShowTut() override;

protected:
    int& ActionCount() override { return CompletedActionNo; }
    int ActionsToComplete() const override { return kActions; }
    Sequence StartMinigame() override;
    void CleanUpOnLeave() override;

private:
    // One more mosquito; true once there are enough.
    bool CreateMosquito();
    void SetSpotsAlpha(float alpha);
    void SetCurtainsTakeHits(SceneObject* curtain);
};

} // namespace game
