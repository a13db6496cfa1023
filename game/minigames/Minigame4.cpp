/*
 * Runs a fixed chain of steps in which the static CompletedActionNo is both the score and the
 * position: ShowTut uses it as the hint's index and ReactToCount opens the next tool at 2 and 4.
 * The first step arrives through DirtyClothesInBasket, which moves the count itself; the phase
 * messages go through NextPhase and WaitNextPhase to CompletedAction. The cream spots have their
 * own pair of fades, ShowCreamSpots on reaching 4 and HideCreamSpots after the rubbing, both
 * working on the CremeSpots list.
 */
#include "game/minigames/Minigame4.h"

#include "game/baby/BabyController.h"
#include "game/mechanics/ItemAction.h"
#include "game/wardrobe/TopMenu.h"

namespace game {

int Minigame4::CompletedActionNo = 0;

namespace {
const bool gReset = engine::ResetOnNewRun(Minigame4::CompletedActionNo);
} // namespace

void Minigame4::Describe(TypeInfo<Minigame4>& t) {
    (void)gReset;
    t.Field("animBasket", &Minigame4::animBasket);
    t.Field("animRightMenu", &Minigame4::animRightMenu);
    t.Field("imgCream", &Minigame4::imgCream);
    t.Field("spriteCream", &Minigame4::spriteCream);
    t.Field("bCream", &Minigame4::bCream);
    t.Field("SpotsHolderHead", &Minigame4::SpotsHolderHead);
    t.Field("SpotsHolderBody", &Minigame4::SpotsHolderBody);
    t.Field("CremeSpots", &Minigame4::CremeSpots);
    t.Field("RubCream", &Minigame4::RubCream);
    t.Method("DirtyClothesInBasket", &Minigame4::DirtyClothesInBasket);
    t.Method("CompletedAction", &MinigameBase::CompletedAction);
    t.Method("NextPhase", &Minigame4::NextPhase);
    t.Method("WaitNextPhase", &Minigame4::WaitNextPhase);
    t.Method("ShowCreamSpots", &Minigame4::ShowCreamSpots);
    t.Method("HideCreamSpots", &Minigame4::HideCreamSpots);
    t.Method("ShowTut", &MinigameBase::ShowTut);
}

void Minigame4::StartExtras() {
    if (Animator* a = animBasket.Get()) {
        a->Play("ShowRightMenu");
    }
}

// The dirty nappy counts without a sound; the basket makes way for the nappies of the top menu.
void Minigame4::DirtyClothesInBasket(int itemNo) {
    (void)itemNo;
    // Counted by hand rather than through CompletedAction, so the bar and the hint have to be
    // refreshed here too.
    ++CompletedActionNo;
    ShowCountOnBar();
    if (CompletedActionNo == 1) {
        if (TopMenu* menu = topMenu.Get()) {
            menu->SetMenuItems(1);
            menu->ShowTopMenu();
        }
        if (Animator* a = animBasket.Get()) {
            a->Play("HideRightMenu");
        }
    }
    ShowTut();
}

void Minigame4::ReactToCount(int count) {
    if (count == 2) {
        if (Animator* a = animRightMenu.Get()) {
            a->Play("ShowRightMenu");
        }
    } else if (count == 4) {
        StartSequence("ShowCreamSpots", ShowCreamSpots());
    }
}

void Minigame4::ShowTut() {
    // At 0, before the first step, and at 6, when the last is done, no hint is asked for.
    if (CompletedActionNo >= 1 && CompletedActionNo <= 5) {
        ShowTutorialPhase(CompletedActionNo);
    }
}

void Minigame4::NextPhase(std::string phaseState) {
    StartSequence("WaitNextPhase", WaitNextPhase(std::move(phaseState)));
}

Sequence Minigame4::WaitNextPhase(std::string phaseState) {
    if (phaseState == "Cream" && !bCream) {
        if (Image* tube = imgCream.Get()) {
            tube->sprite = spriteCream;
        }
        CompletedAction();
    } else if (phaseState == "TissueClean") {
        if (Image* tube = imgCream.Get()) {
            if (auto* action = tube->Object()->GetComponent<ItemAction>()) {
                action->SetEnabled(true);
                action->bEnabled = true;
            }
        }
        CompletedAction();
    } else if (phaseState == "RubCream") {
        if (ItemAction* rub = RubCream.Get()) {
            // The rubbing is switched off first, so it is out of play while the spots fade.
            rub->bEnabled = false;
            rub->Object()->SetActive(false);
        }
        // Started on its own instead of awaited, so the count and the baby's reaction don't wait
        // for the half-second fade.
        StartSequence("HideCreamSpots", HideCreamSpots());
        CompletedAction();
        if (BabyController* baby = babyC.Get()) {
            baby->BabyWaitToBrushTeeth();
        }
    }
    co_await EndOfFrame();
}

void Minigame4::SetSpotsAlpha(float alpha) {
    for (const Ref<Image>& spot : CremeSpots) {
        if (Image* img = spot.Get()) {
            img->color = Color{1, 1, 1, alpha};
        }
    }
}

Sequence Minigame4::ShowCreamSpots() {
    co_await NextFixedStep();
    // A list that already has entries is kept. Otherwise the head's spots go in before the body's,
    // and a frame without a child adds an empty reference, which the loops over the list skip.
    if (CremeSpots.empty()) {
        for (const Ref<SceneObject>& holder : {SpotsHolderHead, SpotsHolderBody}) {
            if (SceneObject* h = holder.Get()) {
                for (SceneObject* frame : h->Children()) {
                    SceneObject* inner = frame->Child(0);
                    CremeSpots.emplace_back(inner ? inner->GetComponent<Image>() : nullptr);
                }
            }
        }
    }
    for (float t = 0; t < 1;) {
        // Alpha grows by two units a second: with a fixed step of 0.02 s each pass adds 0.04, so
        // the fade takes about 25 steps, half a second.
        t += 2 * World().fixedDeltaTime;
        SetSpotsAlpha(t);
        co_await NextFixedStep();
    }
    for (const Ref<Image>& spot : CremeSpots) {
        if (Image* img = spot.Get()) {
            if (SceneObject* frame = img->Object()->Parent()) {
                if (auto* frameImage = frame->GetComponent<Image>()) {
                    // Just the frame's picture goes, since the spot is its child and would vanish
                    // with a deactivated frame. HideCreamSpots, where the spot is to go too,
                    // deactivates the whole frame.
                    frameImage->SetEnabled(false);
                }
            }
        }
    }
    // The rubbing opens after the fade has ended, so it can't begin on half-visible spots.
    if (ItemAction* rub = RubCream.Get()) {
        rub->Object()->SetActive(true);
        rub->bEnabled = true;
    }
}

Sequence Minigame4::HideCreamSpots() {
    for (float t = 1; t > 0;) {
        t -= 2 * World().fixedDeltaTime;
        SetSpotsAlpha(t);
        co_await NextFixedStep();
    }
    for (const Ref<Image>& spot : CremeSpots) {
        if (Image* img = spot.Get()) {
            if (SceneObject* frame = img->Object()->Parent()) {
                frame->SetActive(false);
            }
        }
    }
}

// The common celebration, then the baby smiles at its clean self.
Sequence Minigame4::LevelCompleted() {
    // Awaiting the base sequence makes the two seconds run from its end, not from its start.
    co_await MinigameBase::LevelCompleted();
    co_await Seconds(2.0f);
    if (BabyController* baby = babyC.Get()) {
        baby->BabySmile();
    }
}

} // namespace game
