#pragma once

#include "game/mechanics/BubblesListHolder.h"
#include "game/minigames/MinigameBase.h"
#include "game/platform/animation.h"
#include "game/platform/particles.h"
#include "game/platform/scene.h"

#include <string>

namespace game {

// The bath: the shower tap fills the tub, a toy from the top menu goes into the water, then
// soap, shampoo poured and rubbed in, a rinse under the shower (tap on, tap off), the plug pulled
// and the baby dried with the towel. Seven actions. The cleaning tools can only be taken one at a
// time, as the script enables them through CleaningTool::OneToolEnabledNo: 1 soap, 2 shampoo,
// 3 plug, 4 towel, 0 none.
class Minigame2 : public MinigameBase {
public:
    using Super = MinigameBase;
    static int CompletedActionNo;

    // 0 tub empty; 1 filling; 2 waiting for a toy; 3 soap; 4 shampoo to rub in; 5 tap to rinse;
    // 6 rinse starting; 7 tap to stop rinsing; 8 rinse ending; 9 plug; 10 draining; 11 towel.
    // The busy ones in between (1, 6, 8, 10), while the shower or the water moves, let no message
    // through.
    int phase = 0;
    // States "FillWater", "WashBabyStart", "WashBabyEnd".
    Ref<Animator> animShower;
    // States "Rise", "Empty"; its object stays inactive until the tub fills.
    Ref<Animator> animBathWater;
    // Water drops on and around the baby, inactive at the start.
    Ref<ParticleSystem> psBabyWet1;
    Ref<ParticleSystem> psBabyWet2;
    Ref<ParticleSystem> psBabyWet3;
    // The soap and shampoo bubbles, from the main camera.
    Ref<BubblesListHolder> bubblesAnimHolder;

    static constexpr int kActions = 7;

    static void Describe(TypeInfo<Minigame2>& t);

    void OnCreate() override;

    void NextPhase(std::string phaseState);
    Sequence WaitNextPhase(std::string phaseState);
    // From the towel one wipe before it is done: two of the three drop emitters stop.
    void HideWaterDropsTowel();

protected:
    int& ActionCount() override { return CompletedActionNo; }
    int ActionsToComplete() const override { return kActions; }
    void StartExtras() override;
    void StartMood(BabyController& baby) override;
    void ReactToCount(int count) override;

private:
    void PlayShower();
    void StopShower();
    static void StartDrops(ParticleSystem* ps);
    static void StopDrops(ParticleSystem* ps);
};

} // namespace game
