#include "game/minigames/MiniGame1.h"

#include "game/baby/BabyController.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"
#include "game/wardrobe/TopMenu.h"

namespace game {

int MiniGame1::CompletedActionNo = 0;

namespace {
const bool gReset = engine::ResetOnNewRun(MiniGame1::CompletedActionNo);
} // namespace

void MiniGame1::Describe(TypeInfo<MiniGame1>& t) {
    (void)gReset;
    t.Field("selectedMenu", &MiniGame1::selectedMenu);
    t.Field("rmbActive", &MiniGame1::rmbActive);
    t.Field("rmbInactive", &MiniGame1::rmbInactive);
    t.Field("rightMenuButtonImages", &MiniGame1::rightMenuButtonImages);
    t.Field("animRightMenu", &MiniGame1::animRightMenu);
    t.Method("DirtyClothesInBasket", &MiniGame1::DirtyClothesInBasket);
    t.Method("RightMenuButtonClicked", &MiniGame1::RightMenuButtonClicked);
    t.Method("CompletedAction", &MinigameBase::CompletedAction);
    t.Method("ShowTut", &MinigameBase::ShowTut);
}

void MiniGame1::StartExtras() {
    if (Animator* a = animRightMenu.Get()) {
        a->Play("ShowRightMenu");
    }
}

// The dirty pieces count without a sound and without a reaction of the baby; the second one
// opens the wardrobe on the nappies.
void MiniGame1::DirtyClothesInBasket(int itemNo) {
    (void)itemNo;
    ++CompletedActionNo;
    ShowCountOnBar();
    if (CompletedActionNo == 2) {
        RightMenuButtonClicked(1);
        if (TopMenu* menu = topMenu.Get()) {
            menu->ShowTopMenu();
        }
    }
    ShowTutorialPhase(CompletedActionNo);
}

void MiniGame1::SetButtonSprite(int menu, const SpritePtr& sprite) {
    if (menu < 1 || menu > static_cast<int>(rightMenuButtonImages.size())) {
        return;
    }
    if (Image* img = rightMenuButtonImages[static_cast<size_t>(menu - 1)].Get()) {
        img->sprite = sprite;
    }
}

// Before both dirty pieces are in the basket the category buttons only click.
void MiniGame1::RightMenuButtonClicked(int menu) {
    if (CompletedActionNo >= 2) {
        SetButtonSprite(selectedMenu, rmbInactive);
        SetButtonSprite(menu, rmbActive);
        selectedMenu = menu;
        if (TopMenu* top = topMenu.Get()) {
            top->SetMenuItems(menu);
        }
        ShowTut();
    }
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->Play_ButtonClick();
    }
}

void MiniGame1::ReactToCount(int count) {
    if (count > 2) {
        if (BabyController* baby = babyC.Get()) {
            baby->BabySmile();
        }
    }
}

// Count 2 to 5 waits for an item of category count - 1: the hint shows the drag when that
// category is selected, and its button otherwise.
void MiniGame1::ShowTut() {
    struct Hint {
        int drag;
        int press;
    };
    static constexpr Hint kHints[] = {{2, 3}, {5, 4}, {7, 6}, {9, 8}};
    int step = CompletedActionNo - 2;
    if (step < 0 || step > 3) {
        return;
    }
    const Hint& h = kHints[step];
    ShowTutorialPhase(selectedMenu == step + 1 ? h.drag : h.press);
}

} // namespace game
