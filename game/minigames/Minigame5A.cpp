/*
 * Drives a feeding game through named messages, with phase guarding the blender button and waits
 * between the steps to let the animations run. The start locks the button; the third fruit unlocks
 * it, blending then brings the dish and enables the jug, and pouring replaces the blender with the
 * spoon. From there FeedBaby and CleanBaby, inherited like the pouring and spoon helpers, take
 * over. fruitCount ties WaitNextPhase to ShowChoppedFruitBlender, which has to run after the fruit
 * has been counted.
 */
#include "game/minigames/Minigame5A.h"

#include "game/baby/BabyController.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"

namespace game {

int Minigame5A::CompletedActionNo = 0;

namespace {
const bool gReset = engine::ResetOnNewRun(Minigame5A::CompletedActionNo);
} // namespace

void Minigame5A::Describe(TypeInfo<Minigame5A>& t) {
    (void)gReset;
    t.Field("animDish", &Minigame5A::animDish);
    t.Field("animSpoon", &Minigame5A::animSpoon);
    t.Field("animBlender", &Minigame5A::animBlender);
    t.Field("BlenderButton", &Minigame5A::BlenderButton);
    t.Field("BlenderTopPart", &Minigame5A::BlenderTopPart);
    t.Field("cgTissue", &Minigame5A::cgTissue);
    t.Field("DishFood", &Minigame5A::DishFood);
    t.Field("DishFoodEndPos", &Minigame5A::DishFoodEndPos);
    t.Field("FruitChops", &Minigame5A::FruitChops);
    t.Field("SpriteFruitChops", &Minigame5A::SpriteFruitChops);
    t.Method("NextPhase", &Minigame5A::NextPhase);
    t.Method("WaitNextPhase", &Minigame5A::WaitNextPhase);
    t.Method("ShowChoppedFruitBlender", &Minigame5A::ShowChoppedFruitBlender);
    t.Method("CompletedAction", &Minigame5A::CompletedAction);
    t.Method("ShowTut", &Minigame5A::ShowTut);
}

Sequence Minigame5A::StartMinigame() {
    BeginStart();
    // This static is shared with other minigames; Minigame5B moves it up to 3, so a start here
    // can't rely on the value it finds.
    DragItem::OneItemEnabledNo = -1;
    co_await Seconds(0.1f);
    GameServices::PlaySound(&SoundManager::ShowItem);
    if (ItemAction* button = BlenderButton.Get()) {
        button->bEnabled = false;
    }
    ApplySelectedBaby();
    if (BabyController* baby = babyC.Get()) {
        StartMood(*baby);
    }
    co_await Seconds(1.0f);
    RevealScene();
    if (Animator* blender = animBlender.Get()) {
        blender->Play("showBlender");
    }
    ShowTutorialPhase(0);
}

void Minigame5A::ShowChoppedFruitBlender(int fruitNo) {
    // fruitCount already includes the fruit being shown: if fruit 5 arrives second, slot 1 is
    // switched on and takes SpriteFruitChops element 4. Before the first fruit the slot is -1 and
    // nothing happens.
    const int slot = fruitCount - 1;
    if (slot < 0 || slot >= static_cast<int>(FruitChops.size())) {
        return;
    }
    Image* chop = FruitChops[static_cast<size_t>(slot)].Get();
    if (!chop) {
        return;
    }
    chop->SetEnabled(true);
    if (fruitNo >= 1 && fruitNo <= static_cast<int>(SpriteFruitChops.size())) {
        chop->sprite = SpriteFruitChops[static_cast<size_t>(fruitNo - 1)];
    }
}

Sequence Minigame5A::WaitNextPhase(std::string phaseState) {
    if (phaseState == "FruitBlender") {
        ++fruitCount;
        // Three fruits make a single action: the first two just stop the hint, the third raises
        // phase and the count.
        if (fruitCount == kFruits) {
            ++phase;
            CompletedAction();
            co_await Seconds(1.0f);
            if (ItemAction* button = BlenderButton.Get()) {
                button->bEnabled = true;
            }
            ShowTut();
        } else if (Tutorial* t = Tutorial::Instance()) {
            t->StopTutorial();
        }
    } else if (phaseState == "BlenderButton" && phase == 1) {
        if (ItemAction* button = BlenderButton.Get()) {
            // phase stays 1 through the four seconds of blending, so it is this switch, not the
            // test above, that holds off a second press.
            button->bEnabled = false;
        }
        if (Animator* blender = animBlender.Get()) {
            blender->Play("BlenderOn");
        }
        if (Tutorial* t = Tutorial::Instance()) {
            t->StopTutorial();
        }
        co_await Seconds(4.0f);
        ++phase;
        CompletedAction();
        GameServices::PlaySound(&SoundManager::ShowItem);
        if (Animator* dish = animDish.Get()) {
            dish->Play("showDish");
        }
        if (DragItem* jug = BlenderTopPart.Get()) {
            jug->SetEnabled(true);
        }
        if (Animator* blender = animBlender.Get()) {
            blender->SetEnabled(false);
        }
        ShowTut();
    } else if (phaseState == "PourMash") {
        // Awaited, so phase and the count move after the pouring is over.
        co_await PourIntoDish(DishFood);
        ++phase;
        CompletedAction();
        co_await Seconds(1.5f);
        if (DragItem* jug = BlenderTopPart.Get()) {
            jug->SetEnabled(false);
        }
        for (const Ref<Image>& chop : FruitChops) {
            if (Image* c = chop.Get()) {
                c->SetEnabled(false);
            }
        }
        if (Animator* blender = animBlender.Get()) {
            // The animator has been off since the blending ended and has to be on before
            // hideBlender can play.
            blender->SetEnabled(true);
            blender->Play("hideBlender");
            // The object outlives this call by 2 s while the sequence goes on: the spoon shows at
            // 0.9 s and is handed over at 1.7 s, before the blender is removed.
            World().Destroy(blender->Object(), 2.0f);
        }
        GameServices::PlaySound(&SoundManager::ShowItem);
        co_await Seconds(0.9f);
        ShowSpoon();
        GameServices::PlaySound(&SoundManager::ShowItem);
        co_await Seconds(0.8f);
        HandSpoonToBehaviour();
        ShowTut();
    } else if (phaseState == "FeedBaby") {
        co_await FeedBaby();
    } else if (phaseState == "CleanBaby") {
        co_await CleanBaby();
    }
    co_await EndOfFrame();
}

} // namespace game
