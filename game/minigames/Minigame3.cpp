/*
 * Turns named messages into progress kept in four flags, a phase number and a static count, which
 * have to move together. NextPhase starts WaitNextPhase as a sequence; it sets the matching flag,
 * steps phase and calls CompletedAction, which moves the bar and then either finishes the level or
 * shows the next hint. UndoPhase does the reverse without a sequence. Both paths then refresh the
 * cradle, whose own message is accepted only while phase is 4.
 */
#include "game/minigames/Minigame3.h"

#include "game/baby/BabyController.h"
#include "game/platform/particles.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"
#include "game/wardrobe/TopMenu.h"

namespace game {

int Minigame3::CompletedActionNo = 0;

namespace {
const bool gReset = engine::ResetOnNewRun(Minigame3::CompletedActionNo);
} // namespace

void Minigame3::Describe(TypeInfo<Minigame3>& t) {
    (void)gReset;
    t.Field("Cradle", &Minigame3::Cradle);
    t.Field("psSleeping", &Minigame3::psSleeping);
    t.Method("NextPhase", &Minigame3::NextPhase);
    t.Method("WaitNextPhase", &Minigame3::WaitNextPhase);
    t.Method("UndoPhase", &Minigame3::UndoPhase);
    t.Method("BabySleep", &Minigame3::BabySleep);
    t.Method("ShowTut", &Minigame3::ShowTut);
}

void Minigame3::StartExtras() {
    if (TopMenu* menu = topMenu.Get()) {
        menu->ShowTopMenu();
    }
}

void Minigame3::NextPhase(std::string phaseState) {
    StartSequence("WaitNextPhase", WaitNextPhase(std::move(phaseState)));
}

void Minigame3::UpdateCradleCounting() {
    // The comparison writes false as well as true, so this has to run after each change of phase:
    // a blanket taken back at 4 gives 3 and stops the counting, and the cradle's own step to 5
    // stops it too.
    if (ItemAction* cradle = Cradle.Get()) {
        cradle->bCradleCountEnabled = phase == 4;
    }
}

// The guards keep a repeated message from counting twice: the blanket reports at every step of
// its way up, and a second toy or pacifier counts nothing.
Sequence Minigame3::WaitNextPhase(std::string phaseState) {
    if (phaseState == "GiveToy" && !bToy) {
        // The flag goes up before CompletedAction, because that calls ShowTut, which picks the
        // hint from the flags; set later, the finished step would be hinted again.
        bToy = true;
        ++phase;
        CompletedAction();
    } else if (phaseState == "GivePacifier" && !bPacifier) {
        bPacifier = true;
        ++phase;
        if (BabyController* baby = babyC.Get()) {
            baby->BabyIdle();
        }
        CompletedAction();
    } else if (phaseState == "Blanket" && !bBlanket) {
        bBlanket = true;
        ++phase;
        CompletedAction();
    } else if (phaseState == "LampHandle" && !bLamp) {
        bLamp = true;
        ++phase;
        CompletedAction();
    } else if (phaseState == "Cradle" && phase == 4) {
        // Leaving 4 makes a repeated Cradle message fail the test above.
        phase = 5;
        CompletedAction();
    }
    UpdateCradleCounting();
    // The sole co_await in this function, and so what makes it a coroutine that can return a
    // Sequence.
    co_await EndOfFrame();
}

void Minigame3::UndoPhase(std::string phaseState) {
    bool* flag = nullptr;
    if (phaseState == "GiveToy") {
        flag = &bToy;
    } else if (phaseState == "GivePacifier") {
        flag = &bPacifier;
    } else if (phaseState == "Blanket") {
        flag = &bBlanket;
    } else if (phaseState == "LampHandle") {
        flag = &bLamp;
    }
    if (flag && *flag) {
        *flag = false;
        // With three preparations done, undoing the lamp takes phase from 3 to 2 and the count
        // from 3 to 1 and back up to 2. A flag already down skips this block, so repeated undo
        // messages take off nothing more.
        --phase;
        // Two off and one back through the quiet form: the bar slides down without a sound.
        CompletedActionNo -= 2;
        CompletedAction(false);
    }
    UpdateCradleCounting();
    ShowTut();
}

void Minigame3::BabySleep(int state) {
    BabyController* baby = babyC.Get();
    if (!baby) {
        return;
    }
    if (state == 1) {
        baby->BabySleepy();
    } else if (state == 2) {
        baby->BabySleepy2();
    }
}

void Minigame3::CompletedAction() {
    ++CompletedActionNo;
    ShowCountOnBar();
    if (CompletedActionNo == kActions) {
        if (BabyController* baby = babyC.Get()) {
            baby->BabySleeping();
        }
        if (SceneObject* ps = psSleeping.Get()) {
            ps->SetActive(true);
        }
        GameServices::PlaySound(&SoundManager::MinigameCompleted);
        StartSequence("LevelCompleted", LevelCompleted());
    } else {
        ShowTut();
        GameServices::PlaySound(&SoundManager::ActionCompleted);
    }
}

void Minigame3::CompletedAction(bool playSound) {
    ++CompletedActionNo;
    ShowCountOnBar();
    if (CompletedActionNo == kActions) {
        if (playSound) {
            GameServices::PlaySound(&SoundManager::MinigameCompleted);
        }
        StartSequence("LevelCompleted", LevelCompleted());
    } else if (playSound) {
        GameServices::PlaySound(&SoundManager::ActionCompleted);
    }
}

void Minigame3::ShowTut() {
    // The first flag still down wins, whatever was done after it: toy and blanket without the
    // pacifier give 1.
    int tut = !bToy ? 0 : !bPacifier ? 1 : !bBlanket ? 2 : !bLamp ? 3 : 4;
    ShowTutorialPhase(tut);
}

void Minigame3::CleanUpOnLeave() {
    if (SceneObject* ps = psSleeping.Get()) {
        if (auto* particles = ps->GetComponentInChildren<ParticleSystem>(true)) {
            particles->SetEmissionEnabled(false);
        }
    }
}

} // namespace game
