/*
 * Fills the selection screen's three slots from GameData and sends the player on to a minigame or
 * home. StartScene first handles a return from a minigame, which may change the queue and the
 * baby, then writes icons and babies, and opens the cover last. GameData is static and carries the
 * choice between scenes: ButtonBabyClicked records it, and the next StartScene reads it back. The
 * buttons that leave the screen block clicks and cancel the babies' pending calls before starting
 * the transition.
 */
#include "game/screens/SelectMinigameScene.h"

#include "game/baby/BabyController.h"
#include "game/platform/RecordingAdverts.h"
#include "game/screens/LevelTransition.h"
#include "game/services/BlockClicks.h"
#include "game/services/MenuManager.h"
#include "game/services/SoundManager.h"
#include "game/state/GameData.h"

namespace game {

void SelectMinigameScene::Describe(TypeInfo<SelectMinigameScene>& t) {
    t.Field("menuManager", &SelectMinigameScene::menuManager);
    t.Field("PupUpShop", &SelectMinigameScene::PupUpShop);
    t.Field("PupUpMoreGames", &SelectMinigameScene::PupUpMoreGames);
    t.Field("babies", &SelectMinigameScene::babies);
    t.Field("MinigameIcons", &SelectMinigameScene::MinigameIcons);
    t.Field("spritesMinigames", &SelectMinigameScene::spritesMinigames);
    t.Method("ButtonBabyClicked", &SelectMinigameScene::ButtonBabyClicked);
    t.Method("ButtonHomeClicked", &SelectMinigameScene::ButtonHomeClicked);
    t.Method("ButtonShopClicked", &SelectMinigameScene::ButtonShopClicked);
    t.Method("ButtonMoreGamesClicked", &SelectMinigameScene::ButtonMoreGamesClicked);
    t.Method("ShowLastBabyMinigame", &SelectMinigameScene::ShowLastBabyMinigame);
    t.Method("StartScene", &SelectMinigameScene::StartScene);
}

void SelectMinigameScene::OnStart() {
    StartSequence("StartScene", StartScene());
}

namespace {
void PlayClick() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->Play_ButtonClick();
    }
}
void BlockAll() {
    if (BlockClicks* b = BlockClicks::Instance()) {
        b->SetBlockAll(true);
    }
}
} // namespace

Sequence SelectMinigameScene::StartScene() {
    if (BlockClicks* b = BlockClicks::Instance()) {
        b->SetBlockAll(true);
        b->SetBlockAllDelay(1.1f, false);
    }
    const int s = GameData::selectedMinigameIndex;
    // HomeScene sets the index to -1, so arriving from there skips this block and nothing is
    // rotated or revealed.
    if (s >= 0 && s < static_cast<int>(MinigameIcons.size())) {
        // The group is two levels above the slot's icon.
        SceneObject* icon = MinigameIcons[s] ? MinigameIcons[s]->Object() : nullptr;
        SceneObject* group = icon && icon->Parent() ? icon->Parent()->Parent() : nullptr;
        babyAnim = Ref<Animator>(group ? group->GetComponent<Animator>() : nullptr);
        if (Animator* a = babyAnim.Get()) {
            // The slot last played starts hidden, so its new content can be revealed by
            // ShowLastBabyMinigame.
            a->Play("defHidden");
        }
        // Both GameData changes come before the loop that reads activeMinigames and babiesMG, so
        // the slots show the result.
        GameData::TestFinishedAndChangeMinigamesQueye();
        if (GameData::bCompletedMinigame) {
            GameData::ChangeBaby();
        }
        CallLater("ShowLastBabyMinigame", 0);
    }
    for (int i = 0; i < 3; ++i) {
        if (i >= static_cast<int>(GameData::activeMinigames.size())) {
            break;
        }
        const int m = GameData::activeMinigames[i];
        // Slot i takes the picture numbered m: if activeMinigames[0] is 4, the first icon gets
        // spritesMinigames[4]. A missing icon or an m outside the sprite list leaves the picture
        // as it was.
        if (i < static_cast<int>(MinigameIcons.size()) && MinigameIcons[i] && m >= 0 &&
            m < static_cast<int>(spritesMinigames.size())) {
            MinigameIcons[i]->sprite = spritesMinigames[m];
        }
        if (i < static_cast<int>(babies.size())) {
            if (BabyController* baby = babies[i].Get()) {
                baby->SelectMinigame_SetBaby(GameData::babiesMG[i], m);
            }
        }
    }
    // The slots are already filled when this wait begins, so the changes happen behind the closed
    // cover.
    co_await Seconds(1.0f);
    if (LevelTransition* t = LevelTransition::Instance()) {
        t->ShowScene();
    }
}

// Does nothing when StartScene found no animator for the last slot.
void SelectMinigameScene::ShowLastBabyMinigame() {
    if (Animator* a = babyAnim.Get()) {
        a->Play("showNew");
    }
}

void SelectMinigameScene::CancelBabyCalls() {
    // A baby's scheduled mood change (a loud cry) must not fire once the screen is leaving.
    for (auto& baby : babies) {
        if (BabyController* b = baby.Get()) {
            b->CancelCalls();
        }
    }
}

void SelectMinigameScene::ButtonBabyClicked(int babyNo) {
    BlockAll();
    const int m = GameData::SelectMinigame(babyNo);
    // Cleared on each choice, so on return StartScene calls ChangeBaby only if the flag has been
    // set again meanwhile.
    GameData::bCompletedMinigame = false;
    // "Minigame " + (m + 1); choosing feeding alternates "5A" and "5B".
    const std::string scene = GameData::MinigameSceneName(m);
    CancelBabyCalls();
    if (LevelTransition* t = LevelTransition::Instance()) {
        t->HideSceneAndLoadNext(scene);
    }
    PlayClick();
}

void SelectMinigameScene::ButtonHomeClicked() {
    BlockAll();
    CancelBabyCalls();
    if (LevelTransition* t = LevelTransition::Instance()) {
        t->HideSceneAndLoadNext("HomeScene");
    }
    PlayClick();
    // The transition has already been started, and the callback only logs, so the way home does
    // not depend on the advert being closed.
    Adverts::Instance().ShowInterstitial([] { Log("Interstitial Closed"); });
}

void SelectMinigameScene::ButtonShopClicked() {
    if (MenuManager* m = menuManager.Get()) {
        m->ShowPopUpMenu(PupUpShop.Get());
    }
    PlayClick();
}

void SelectMinigameScene::ButtonMoreGamesClicked() {
    // The popup's open animation ends by switching the same shield off.
    BlockAll();
    if (MenuManager* m = menuManager.Get()) {
        m->ShowPopUpMenu(PupUpMoreGames.Get());
    }
    PlayClick();
}

} // namespace game
