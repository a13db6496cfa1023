/*
 * Runs the steps that the feeding scenes have in common, from pouring the food to wiping the baby.
 * NextPhase starts the derived controller's script, which awaits the sequences here and decides
 * their order. The count is reached through ActionCount, a reference to the controller's own
 * counter, so CompletedAction and ShowTut serve whichever scene is running. Scene references are
 * fetched again after every wait, since an object may be gone by then.
 */
#include "game/minigames/FeedingMinigame.h"

#include "game/baby/BabyController.h"
#include "game/mechanics/DragItem.h"
#include "game/mechanics/Spoon.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"

#include <algorithm>

namespace game {

void FeedingMinigame::NextPhase(std::string phaseState) {
    StartSequence("WaitNextPhase", WaitNextPhase(std::move(phaseState)));
}

void FeedingMinigame::CompletedAction() {
    // Taken by reference, so the increment lands in the derived controller's counter.
    int& count = ActionCount();
    ++count;
    ShowCountOnBar();
    // The test is for equality, so the celebration starts only on the action that reaches the
    // total.
    if (count == ActionsToComplete()) {
        GameServices::PlaySound(&SoundManager::MinigameCompleted);
        StartSequence("LevelCompleted", LevelCompleted());
        if (BabyController* baby = babyC.Get()) {
            baby->BabySmile();
        }
    } else {
        GameServices::PlaySound(&SoundManager::ActionCompleted);
    }
}

// Count 0 shows nothing from here. With four actions to complete, counts 1 to 3 would show hints 1
// to 3.
void FeedingMinigame::ShowTut() {
    const int count = ActionCount();
    if (count >= 1 && count < ActionsToComplete()) {
        ShowTutorialPhase(count);
    }
}

void FeedingMinigame::StartMood(BabyController& baby) {
    baby.BabyIdle();
}

// The spoon is found through its animator's object, so this gives null once that object is gone.
Spoon* FeedingMinigame::TheSpoon() const {
    Animator* a = animSpoon.Get();
    return a ? a->Object()->GetComponent<Spoon>() : nullptr;
}

Sequence FeedingMinigame::PourIntoDish(Ref<Image> food) {
    Image* shown = food.Get();
    if (!shown) {
        co_return;
    }
    shown->Object()->SetActive(true);
    const Vec3 from = shown->Object()->Position();
    const float fixedStep = World().fixedDeltaTime;
    // Time advances by the fixed step: at 0.02 seconds the slide takes about 50 steps.
    for (float t = 0; t < 1;) {
        t += fixedStep;
        Image* f = food.Get();
        if (!f) {
            break;
        }
        // The end is read every step, so the food follows a dish that moves meanwhile.
        const Vec3 end = DishFoodEndPos ? DishFoodEndPos->Position() : from;
        f->Object()->SetPosition(Lerp(from, end, t));
        // The size grows from 0.8 to 1, being 0.9 halfway. The last step can carry t past 1, and
        // the min keeps the food from growing beyond full size.
        const float s = 0.8f + 0.2f * std::min(t, 1.0f);
        f->Object()->SetLocalScale({s, s, s});
        co_await NextFixedStep();
    }
}

void FeedingMinigame::ShowSpoon() {
    if (Animator* spoonAnim = animSpoon.Get()) {
        spoonAnim->Play("showSpoon");
    }
    if (Spoon* spoon = TheSpoon()) {
        spoon->SetEnabled(true);
    }
}

void FeedingMinigame::HandSpoonToBehaviour() {
    if (Animator* spoonAnim = animSpoon.Get()) {
        spoonAnim->SetEnabled(false);
    }
}

Sequence FeedingMinigame::FeedBaby() {
    if (BabyController* baby = babyC.Get()) {
        baby->BabyIdle();
    }
    // The phase moves on before any wait, so it has already changed while the tissue fades in.
    ++phase;
    CompletedAction();
    if (Animator* spoonAnim = animSpoon.Get()) {
        // HandSpoonToBehaviour switched this animator off, so it must be on again for the clip to
        // play.
        spoonAnim->SetEnabled(true);
        spoonAnim->Play("hideSpoon");
        // The one second of delay leaves the leaving clip time to be seen before the object goes.
        World().Destroy(spoonAnim->Object(), 1.0f);
    }
    if (CanvasGroup* tissue = cgTissue.Get()) {
        // Alpha is zeroed before the object is activated, so the tissue does not flash up at full
        // strength.
        tissue->alpha = 0;
        tissue->Object()->SetActive(true);
    }
    const float fixedStep = World().fixedDeltaTime;
    // Two alpha per second makes the fade half a second long. With a step of 0.02 each pass adds
    // 0.04, so 25 passes bring it from 0 to 1.
    for (CanvasGroup* g = cgTissue.Get(); g && g->alpha < 0.99f; g = cgTissue.Get()) {
        g->alpha += 2 * fixedStep;
        co_await NextFixedStep();
    }
    if (CanvasGroup* g = cgTissue.Get()) {
        g->alpha = 1;
    }
    // Set only after the fade, so the tissue is not released for dragging while still faint.
    DragItem::OneItemEnabledNo = kTissueItem;
    ShowTut();
}

Sequence FeedingMinigame::CleanBaby() {
    if (Tutorial* t = Tutorial::Instance()) {
        t->StopTutorial();
    }
    ++phase;
    CompletedAction();
    const float fixedStep = World().fixedDeltaTime;
    // The fade runs at the same rate as the one in. The group is tested on every pass, so the
    // sequence simply ends if the tissue is gone.
    for (CanvasGroup* g = cgTissue.Get(); g; g = cgTissue.Get()) {
        if (g->alpha <= 0.05f) {
            g->Object()->SetActive(false);
            break;
        }
        g->alpha -= 2 * fixedStep;
        co_await NextFixedStep();
    }
}

} // namespace game
