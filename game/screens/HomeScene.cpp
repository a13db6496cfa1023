/*
 * Runs the home screen from its start sequence to the tap that leaves it. StartScene resets the
 * shared game state, sets the sound icon and the baby, then asks LevelTransition to open the
 * cover; btnPlayClick closes it again on the way to "SelectMinigame". The sound switches are
 * statics of SoundManager, so the icon is drawn from them at each start.
 */
#include "game/screens/HomeScene.h"

#include "game/baby/BabyController.h"
#include "game/platform/RecordingAdverts.h"
#include "game/platform/input.h"
#include "game/platform/preferences.h"
#include "game/screens/LevelTransition.h"
#include "game/services/BlockClicks.h"
#include "game/services/SoundManager.h"
#include "game/state/GameData.h"

namespace game {

void HomeScene::Describe(TypeInfo<HomeScene>& t) {
    t.Field("SoundOff", &HomeScene::SoundOff);
    t.Field("SoundOn", &HomeScene::SoundOn);
    t.Field("babyC", &HomeScene::babyC);
    t.Method("btnPlayClick", &HomeScene::btnPlayClick);
    t.Method("btnSoundClicked", &HomeScene::btnSoundClicked);
    t.Method("ExitGame", &HomeScene::ExitGame);
    t.Method("StartScene", &HomeScene::StartScene);
}

void HomeScene::OnCreate() {
    // One finger at a time: a second touch must not start a second drag or tap.
    Input::SetMultiTouchEnabled(false);
}

void HomeScene::OnStart() {
    StartSequence("StartScene", StartScene());
}

void HomeScene::ShowSoundIcon(bool on) {
    if (Image* off = SoundOff.Get()) {
        off->SetEnabled(!on);
    }
    if (Image* onImage = SoundOn.Get()) {
        onImage->SetEnabled(on);
    }
}

Sequence HomeScene::StartScene() {
    Adverts::Instance().HideBanner();
    // Coming home forgets the last choice, so the next selection screen does not rotate.
    GameData::selectedMinigameIndex = -1;
    // Clicks are blocked at once and the release is asked for 1.5 seconds later, which keeps taps
    // out while the cover opens.
    if (BlockClicks* b = BlockClicks::Instance()) {
        b->SetBlockAll(true);
        b->SetBlockAllDelay(1.5f, false);
    }
    ShowSoundIcon(SoundManager::soundOn == 1);
    if (BabyController* baby = babyC.Get()) {
        baby->BabyIdle();
    }
    if (LevelTransition* t = LevelTransition::Instance()) {
        t->ShowScene();
    }
    // Nothing follows this wait, but the co_await is what makes the function a coroutine that
    // returns a Sequence.
    co_await Seconds(1.0f);
}

void HomeScene::btnPlayClick() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->Play_ButtonClick();
    }
    StopAllSequences();
    if (LevelTransition* t = LevelTransition::Instance()) {
        t->HideSceneAndLoadNext("SelectMinigame");
    }
    // No timed release here: the next screen's start sequence asks for it.
    if (BlockClicks* b = BlockClicks::Instance()) {
        b->SetBlockAll(true);
    }
}

// Flips effects and music in one tap, then stores both: from soundOn 1 and musicOn 1 it leaves 0
// and 0. The switches change even without a SoundManager instance.
void HomeScene::btnSoundClicked() {
    SoundManager* s = SoundManager::Instance();
    if (SoundManager::soundOn == 1) {
        ShowSoundIcon(false);
        SoundManager::soundOn = 0;
        if (s) {
            s->MuteAllSounds();
        }
    } else {
        ShowSoundIcon(true);
        SoundManager::soundOn = 1;
        if (s) {
            // Unmuting comes before the click sound so that the click can be heard.
            s->UnmuteAllSounds();
            s->Play_ButtonClick();
        }
    }
    // Each switch flips from its own value: while they agree they stay in step.
    if (SoundManager::musicOn == 1) {
        if (s) {
            s->Stop_Music();
        }
        SoundManager::musicOn = 0;
    } else {
        SoundManager::musicOn = 1;
        if (s) {
            s->Play_Music();
        }
    }
    SoundManager::StoreSwitches();
    if (BlockClicks* b = BlockClicks::Instance()) {
        b->SetBlockAll(true);
        b->SetBlockAllDelay(0.3f, false);
    }
}

void HomeScene::ExitGame() {
    World().Quit();
}

} // namespace game
