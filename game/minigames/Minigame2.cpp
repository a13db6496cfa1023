/*
 * Drives the bath scene as one script of phases. Messages arrive by name through NextPhase, and
 * WaitNextPhase runs the row whose name and phase both fit. A row typically moves phase on,
 * enables the next tool through the static CleaningTool::OneToolEnabledNo, plays its clips and
 * sounds, counts an action and shows the next hint. phase and the action count are separate: the
 * rinse takes two taps and several phases but counts once.
 */
#include "game/minigames/Minigame2.h"

#include "game/baby/BabyController.h"
#include "game/mechanics/CleaningTool.h"
#include "game/mechanics/FloatInWater.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"
#include "game/wardrobe/TopMenu.h"

namespace game {

int Minigame2::CompletedActionNo = 0;

namespace {
// The count is static and outlives the controller, so it is registered here to be reset for a new
// run.
const bool gReset = engine::ResetOnNewRun(Minigame2::CompletedActionNo);

void StopTutorial() {
    if (Tutorial* t = Tutorial::Instance()) {
        t->StopTutorial();
    }
}

void PlayState(const Ref<Animator>& anim, const char* state) {
    if (Animator* a = anim.Get()) {
        a->Play(state);
    }
}
} // namespace

void Minigame2::Describe(TypeInfo<Minigame2>& t) {
    (void)gReset;
    t.Field("animShower", &Minigame2::animShower);
    t.Field("animBathWater", &Minigame2::animBathWater);
    t.Field("psBabyWet1", &Minigame2::psBabyWet1);
    t.Field("psBabyWet2", &Minigame2::psBabyWet2);
    t.Field("psBabyWet3", &Minigame2::psBabyWet3);
    t.Method("NextPhase", &Minigame2::NextPhase);
    t.Method("WaitNextPhase", &Minigame2::WaitNextPhase);
    t.Method("HideWaterDropsTowel", &Minigame2::HideWaterDropsTowel);
}

void Minigame2::OnCreate() {
    // The base set-up runs first, then the bubbles holder is looked up on this same object.
    MinigameBase::OnCreate();
    bubblesAnimHolder = Ref<BubblesListHolder>(Object()->GetComponent<BubblesListHolder>());
}

void Minigame2::StartExtras() {
    // The tool number is static too and may hold a value from an earlier visit, so the scene
    // starts with no tool enabled.
    CleaningTool::OneToolEnabledNo = 0;
}

void Minigame2::StartMood(BabyController& baby) {
    baby.BabyBath();
}

// Only the seventh action brings a smile from here; the smile for the toy is made by the script
// itself, which also ends it.
void Minigame2::ReactToCount(int count) {
    if (count == kActions) {
        if (BabyController* baby = babyC.Get()) {
            baby->BabySmile();
        }
    }
}

void Minigame2::NextPhase(std::string phaseState) {
    // The string is moved into the sequence, which owns its copy and can still read it after a
    // wait.
    StartSequence("WaitNextPhase", WaitNextPhase(std::move(phaseState)));
}

// The shower runs while the tub fills, the baby is rinsed and the tub drains. It is stopped
// when the scene is left, so leaving mid-way never lets it run on over the next screen.
void Minigame2::PlayShower() {
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->Play_Sound(sm->Shower.Get());
    }
}

void Minigame2::StopShower() {
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->Stop_Sound(sm->Shower.Get());
    }
}

void Minigame2::StartDrops(ParticleSystem* ps) {
    if (ps) {
        // The emitters start out inactive, so the object is switched on before its emission.
        ps->Object()->SetActive(true);
        ps->SetEmissionEnabled(true);
    }
}

// Only the emission ends and the object stays active, so StartDrops can be called on it again.
void Minigame2::StopDrops(ParticleSystem* ps) {
    if (ps) {
        ps->SetEmissionEnabled(false);
    }
}

// psBabyWet1 is left running on purpose of the last wipe: the "Towel" row stops it together with
// these two, and stopping an emitter twice changes nothing.
void Minigame2::HideWaterDropsTowel() {
    StopDrops(psBabyWet2.Get());
    StopDrops(psBabyWet3.Get());
}

// Each row needs its own phase, and the busy phases between them match no row, so a tap on the
// shower while the tub fills, or a tool's message out of turn, does nothing.
Sequence Minigame2::WaitNextPhase(std::string phaseState) {
    if (phaseState == "ShowerTap" && phase == 0) {
        StopTutorial();
        // The phase changes before the first wait, so a second tap during the filling finds phase
        // 1 and matches no row.
        phase = 1;
        CleaningTool::OneToolEnabledNo = 0;
        PlayState(animShower, "FillWater");
        if (Animator* water = animBathWater.Get()) {
            water->Object()->SetActive(true);
            water->Play("Rise");
        }
        co_await Seconds(0.1f);
        PlayShower();
        if (SoundManager* sm = SoundManager::Instance()) {
            // The same Shower sound is used for the rinse and the draining, so this one entry
            // covers those too if the scene is left then.
            sm->listStopSoundOnExit.push_back(sm->Shower);
        }
        co_await Seconds(2.0f);
        // The action counts 2.1 seconds after the tap, while the shower runs on for another 1.8.
        CompletedAction();
        co_await Seconds(1.8f);
        StopShower();
        // Toys are accepted from here, just before the menu that offers them opens.
        phase = 2;
        if (TopMenu* menu = topMenu.Get()) {
            menu->ShowTopMenu();
        }
        co_await Seconds(1.0f);
        ShowTutorialPhase(1);
    } else if (phaseState == "GiveToy" && phase == 2) {
        phase = 3;
        CompletedAction();
        // The soap is enabled at once, but its hint waits until the smile is over.
        CleaningTool::OneToolEnabledNo = 1;
        if (BabyController* baby = babyC.Get()) {
            baby->BabySmile();
        }
        // The smile is held for a second and a half before the baby goes back to its bath mood.
        co_await Seconds(1.5f);
        if (BabyController* baby = babyC.Get()) {
            baby->BabyBath();
        }
        ShowTutorialPhase(2);
    } else if (phaseState == "Soap" && phase == 3) {
        CleaningTool::activeToolNo = 0;
        CompletedAction();
        co_await Seconds(1.0f);
        // The shampoo can be taken 0.3 seconds before phase 4 opens, and a "ShampooHead" message
        // within that gap is ignored.
        CleaningTool::OneToolEnabledNo = 2;
        co_await Seconds(0.3f);
        phase = 4;
        if (BabyController* baby = babyC.Get()) {
            baby->BabyBath();
        }
        ShowTutorialPhase(3);
    } else if (phaseState == "Shampoo") {
        // The bottle is done; only rubbing it in counts.
        ShowTutorialPhase(4);
    } else if (phaseState == "ShampooHead" && phase == 4) {
        // This is the fourth action. Pouring in the row above counted nothing and left phase at 4,
        // which this row needs.
        CompletedAction();
        CleaningTool::OneToolEnabledNo = 0;
        co_await Seconds(1.0f);
        phase = 5;
        ShowTutorialPhase(5);
    } else if (phaseState == "ShowerTap" && phase == 5) {
        StopTutorial();
        PlayShower();
        // No action is counted for turning the water on; the rinse counts when the second tap
        // turns it off. That is why hint 6 is shown while the count is still 4.
        phase = 6;
        PlayState(animShower, "WashBabyStart");
        StartDrops(psBabyWet1.Get());
        StartDrops(psBabyWet2.Get());
        co_await Seconds(1.0f);
        // The bubbles go a second after the water starts, and only then does phase 7 let the tap
        // end the rinse.
        if (BubblesListHolder* bubbles = bubblesAnimHolder.Get()) {
            bubbles->WashBubbles();
        }
        phase = 7;
        ShowTutorialPhase(6);
    } else if (phaseState == "ShowerTap" && phase == 7) {
        StopTutorial();
        StopShower();
        PlayState(animShower, "WashBabyEnd");
        phase = 8;
        CompletedAction();
        co_await Seconds(1.0f);
        phase = 9;
        // The plug is enabled together with phase 9, so its message finds the right row as soon as
        // it can be pulled.
        CleaningTool::OneToolEnabledNo = 3;
        ShowTutorialPhase(7);
    } else if (phaseState == "BathtubPlug" && phase == 9) {
        PlayShower();
        if (TopMenu* menu = topMenu.Get()) {
            menu->HideTopMenu();
        }
        CleaningTool::OneToolEnabledNo = 0;
        phase = 10;
        PlayState(animBathWater, "Empty");
        StartDrops(psBabyWet3.Get());
        // A static flag, read outside this class, that tells of the tub emptying; it is set as the
        // "Empty" clip starts.
        FloatInWater::bEmptyWater = true;
        co_await Seconds(1.0f);
        CompletedAction();
        // With the second before it, the shower sound runs for three seconds of draining, and the
        // towel is enabled only after that.
        co_await Seconds(2.0f);
        StopShower();
        phase = 11;
        CleaningTool::OneToolEnabledNo = 4;
        ShowTutorialPhase(8);
    } else if (phaseState == "Towel" && phase == 11) {
        CleaningTool::OneToolEnabledNo = 0;
        StopDrops(psBabyWet1.Get());
        StopDrops(psBabyWet2.Get());
        StopDrops(psBabyWet3.Get());
        // The seventh action brings the count to kActions, the value ReactToCount waits for.
        CompletedAction();
    }
    // Every path ends here, including a message that matched no row, so the sequence always waits
    // at least until the end of the frame.
    co_await EndOfFrame();
}

} // namespace game
