#include "game/minigames/MinigameBase.h"

#include "game/baby/BabyController.h"
#include "game/baby/SetBabyAtlas.h"
#include "game/minigames/ProgressBar.h"
#include "game/platform/RecordingAdverts.h"
#include "game/platform/input.h"
#include "game/screens/LevelTransition.h"
#include "game/services/BlockClicks.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"
#include "game/state/GameData.h"
#include "game/wardrobe/TopMenu.h"

namespace game {

void MinigameBase::Describe(TypeInfo<MinigameBase>& t) {
    t.Field("progressBar", &MinigameBase::progressBar);
    t.Field("ButtonHome", &MinigameBase::ButtonHome);
    t.Field("ButtonNext", &MinigameBase::ButtonNext);
    t.Field("babyC", &MinigameBase::babyC);
    t.Field("psLevelCompleted", &MinigameBase::psLevelCompleted);
    t.Field("topMenu", &MinigameBase::topMenu);
    t.Method("ButtonHomeClicked", &MinigameBase::ButtonHomeClicked);
    t.Method("ButtonNextClicked", &MinigameBase::ButtonNextClicked);
    t.Method("LevelCompleted", &MinigameBase::LevelCompleted);
}

void MinigameBase::OnCreate() {
    if (SceneObject* next = ButtonNext.Get()) {
        next->SetActive(false);
    }
    // The chosen baby's art from the first frame on (the start sequence applies it again): the
    // rig's default art would otherwise be drawn under the closed cover for a moment, and its
    // pictures made and kept for nothing.
    ApplySelectedBaby();
}

void MinigameBase::OnStart() {
    StartSequence("StartMinigame", StartMinigame());
}

void MinigameBase::BeginStart() {
    Adverts::Instance().ShowBanner();
    ActionCount() = 0;
    if (BlockClicks* b = BlockClicks::Instance()) {
        b->SetBlockAll(true);
        b->SetBlockAllDelay(0.2f, false);
    }
}

void MinigameBase::ApplySelectedBaby() {
    BabyController* baby = babyC.Get();
    if (!baby) {
        return;
    }
    if (SetBabyAtlas* atlas = baby->Object()->GetComponent<SetBabyAtlas>()) {
        atlas->SetBaby(GameData::GetSelectedBaby());
    }
}

void MinigameBase::StartMood(BabyController& baby) {
    baby.BabyCryingIdle();
}

void MinigameBase::RevealScene() {
    if (LevelTransition* t = LevelTransition::Instance()) {
        t->ShowScene();
    }
}

void MinigameBase::ShowTutorialPhase(int phase) {
    if (Tutorial* t = Tutorial::Instance()) {
        t->ShowTutorial(phase);
    }
}

Sequence MinigameBase::StartMinigame() {
    BeginStart();
    StartExtras();
    co_await Seconds(0.1f);
    ApplySelectedBaby();
    if (BabyController* baby = babyC.Get()) {
        StartMood(*baby);
    }
    co_await Seconds(1.0f);
    RevealScene();
    ShowTutorialPhase(0);
}

void MinigameBase::ShowCountOnBar() {
    if (ProgressBar* bar = progressBar.Get()) {
        bar->SetProgress(
            static_cast<float>(ActionCount()) / static_cast<float>(ActionsToComplete()), true);
    }
}

void MinigameBase::CompletedAction() {
    int& count = ActionCount();
    ++count;
    ShowCountOnBar();
    ReactToCount(count);
    if (count == ActionsToComplete()) {
        GameServices::PlaySound(&SoundManager::MinigameCompleted);
        StartSequence("LevelCompleted", LevelCompleted());
    } else {
        ShowTut();
        GameServices::PlaySound(&SoundManager::ActionCompleted);
    }
}

Sequence MinigameBase::LevelCompleted() {
    GameData::bCompletedMinigame = true;
    if (ParticleSystem* ps = psLevelCompleted.Get()) {
        ps->Object()->SetActive(true);
    }
    co_await EndOfFrame();
    if (ParticleSystem* ps = psLevelCompleted.Get()) {
        ps->Stop();
        ps->Play();
    }
    co_await Seconds(1.0f);
    if (SceneObject* next = ButtonNext.Get()) {
        next->SetActive(true);
    }
    if (SceneObject* home = ButtonHome.Get()) {
        home->SetActive(false);
    }
}

void MinigameBase::ButtonHomeClicked() {
    Leave(false);
}

void MinigameBase::ButtonNextClicked() {
    Leave(true);
}

void MinigameBase::Leave(bool keepCompleted) {
    if (keepCompleted || ResetsCountOnHome()) {
        ActionCount() = 0;
    }
    CleanUpOnLeave();
    // The baby's crying timer and its delayed cry restarts would otherwise fire during the
    // cover, after the exit stop, and cry over the next screen.
    if (BabyController* baby = babyC.Get()) {
        baby->CancelCalls();
    }
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->Play_ButtonClick();
    }
    StopAllSequences();
    if (!keepCompleted) {
        GameData::bCompletedMinigame = false;
    }
    if (LevelTransition* t = LevelTransition::Instance()) {
        t->HideSceneAndLoadNext("SelectMinigame");
    }
    if (BlockClicks* b = BlockClicks::Instance()) {
        b->SetBlockAll(true);
    }
    // Only on leaving, so the card never comes between the last action and its celebration;
    // the house adverts keep two minutes between cards.
    Adverts::Instance().ShowInterstitial([] { Log("Interstitial Closed"); });
}

} // namespace game
