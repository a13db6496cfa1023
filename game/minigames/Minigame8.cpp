#include "game/minigames/Minigame8.h"

#include "game/baby/BabyController.h"
#include "game/mechanics/ItemAction.h"
#include "game/minigames/ProgressBar.h"
#include "game/platform/particles.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"
#include "game/wardrobe/TopMenu.h"

namespace game {

int Minigame8::CompletedActionNo = 0;

namespace {
const bool gReset = engine::ResetOnNewRun(Minigame8::CompletedActionNo);
} // namespace

void Minigame8::Describe(TypeInfo<Minigame8>& t) {
    (void)gReset;
    t.Field("animGramophone", &Minigame8::animGramophone);
    t.Field("psGramophone1", &Minigame8::psGramophone1);
    t.Field("psGramophone2", &Minigame8::psGramophone2);
    t.Field("RecordsSounds", &Minigame8::RecordsSounds);
    t.Field("InstrumentsSounds", &Minigame8::InstrumentsSounds);
    t.Field("psSleeping", &Minigame8::psSleeping);
    t.Method("PlayRecord", &Minigame8::PlayRecord);
    t.Method("StopRecord", &Minigame8::StopRecord);
    t.Method("ButtonRattleClicked", &Minigame8::ButtonRattleClicked);
    t.Method("ButtonChymesClicked", &Minigame8::ButtonChymesClicked);
    t.Method("ButtonTriangleClicked", &Minigame8::ButtonTriangleClicked);
    t.Method("NextPhase", &Minigame8::NextPhase);
    t.Method("UndoPhase", &Minigame8::UndoPhase);
    t.Method("CompletedAction", &Minigame8::CompletedAction);
}

int Minigame8::RecordNumber(const std::string& key) {
    static const char* const kKeys[kRecords] = {"M07_01", "M07_02", "M07_03", "M07_04", "M07_05"};
    for (int i = 0; i < kRecords; ++i) {
        if (key == kKeys[i]) {
            return i + 1;
        }
    }
    return 0;
}

void Minigame8::StartExtras() {
    if (TopMenu* menu = topMenu.Get()) {
        menu->ShowTopMenu();
    }
}

// Without the sound service only the sound steps are skipped: the record still counts as
// started, so the clock, the baby's stages and completion run in a scene started on its own.
// With it, a record plays only while sound is switched on, as every other sound of the game.
void Minigame8::PlayRecord(std::string name) {
    if (Tutorial* t = Tutorial::Instance()) {
        t->StopTutorial();
    }
    SceneObject* notes = psGramophone1.Get();
    if (notes && !notes->ActiveSelf()) {
        if (Animator* a = animGramophone.Get()) {
            a->Play("playMusic");
        }
        notes->SetActive(true);
        if (SceneObject* more = psGramophone2.Get()) {
            more->SetActive(true);
        }
    }
    SoundManager* sm = SoundManager::Instance();
    if (sm) {
        sm->ChangeSoundVolume(sm->gameplayMusic.Get(), 0.3f, 0);
        StopRecord();
    }
    const int number = RecordNumber(name);
    if (number == 0) {
        return;
    }
    if (sm && static_cast<size_t>(number) <= RecordsSounds.size()) {
        sm->Play_Sound(RecordsSounds[static_cast<size_t>(number - 1)].Get());
    }
    PlayingRecordNo = number;
}

void Minigame8::StopRecord() {
    SoundManager* sm = SoundManager::Instance();
    if (!sm || PlayingRecordNo < 1 || PlayingRecordNo > kRecords) {
        return;
    }
    if (static_cast<size_t>(PlayingRecordNo) <= RecordsSounds.size()) {
        if (SoundSource* s = RecordsSounds[static_cast<size_t>(PlayingRecordNo - 1)].Get()) {
            s->Stop();
        }
    }
}

void Minigame8::OnFrame() {
    if (PlayingRecordNo <= 0 || bLeaving) {
        return;
    }
    recordPlayingTime += World().DeltaTime();
    // The stages only move forward, one per frame; changing records restarts nothing.
    BabyController* baby = babyC.Get();
    switch (phase) {
    case 0:
        if (baby) {
            baby->BabySmile();
        }
        phase = 1;
        break;
    case 1:
        if (recordPlayingTime > kSleepyTime) {
            if (baby) {
                baby->BabySleepy();
            }
            phase = 2;
        }
        break;
    case 2:
        if (recordPlayingTime > kSleepierTime) {
            if (baby) {
                baby->BabySleepy2();
            }
            phase = 3;
        }
        break;
    default:
        break;
    }
    // The bar follows the clock itself and stays full after the music time.
    if (ProgressBar* bar = progressBar.Get()) {
        bar->SetProgress(recordPlayingTime / kMusicTime, false);
    }
    if (recordPlayingTime >= kMusicTime && CompletedActionNo == 0) {
        SceneObject* sleeping = psSleeping.Get();
        if (sleeping && !sleeping->ActiveSelf()) {
            if (baby) {
                baby->BabySleeping();
            }
            sleeping->SetActive(true);
        }
        CompletedActionNo = 1;
        CompletedAction();
        PointAtTheLamp();
    }
}

// The music is done and the lamp is all that is left: the hand taps its switch.
void Minigame8::PointAtTheLamp() {
    if (CompletedActionNo == 1 && !bLamp) {
        ShowTutorialPhase(kLampTutorialPhase);
    }
}

void Minigame8::CompletedAction() {
    if (CompletedActionNo != 1 || !bLamp) {
        return;
    }
    // Once complete the switch stays where it is.
    if (SceneObject* handle = World().Find("LampHandle")) {
        if (auto* lamp = handle->GetComponent<ItemAction>()) {
            lamp->bEnabled = false;
        }
    }
    StartSequence("LevelCompleted", LevelCompleted());
}

void Minigame8::NextPhase(std::string phaseState) {
    if (phaseState == "LampHandle") {
        bLamp = true;
        Tutorial* t = Tutorial::Instance();
        if (t && t->phase == kLampTutorialPhase) {
            t->StopTutorial();
        }
    }
    CompletedAction();
}

void Minigame8::UndoPhase(std::string phaseState) {
    if (phaseState == "LampHandle") {
        bLamp = false;
    }
}

void Minigame8::PlayInstrument(size_t index) {
    SoundManager* sm = SoundManager::Instance();
    if (sm && index < InstrumentsSounds.size()) {
        sm->StopAndPlay_Sound(InstrumentsSounds[index].Get());
    }
}

// The rattle wakes the flag: the next step of the music clock sets it again and repeats the
// completion test, so a finished minigame celebrates once more.
void Minigame8::ButtonRattleClicked() {
    CompletedActionNo = 0;
    PlayInstrument(0);
}

void Minigame8::ButtonChymesClicked() {
    PlayInstrument(1);
}

void Minigame8::ButtonTriangleClicked() {
    PlayInstrument(2);
}

void Minigame8::SwitchOffEmission(SceneObject* o) {
    if (o) {
        if (auto* ps = o->GetComponent<ParticleSystem>()) {
            ps->SetEmissionEnabled(false);
        }
    }
}

void Minigame8::CleanUpOnLeave() {
    bLeaving = true;
    SwitchOffEmission(psGramophone1.Get());
    SwitchOffEmission(psGramophone2.Get());
    SwitchOffEmission(psSleeping.Get());
    StopRecord();
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->ChangeSoundVolume(sm->gameplayMusic.Get(), 0.3f, sm->OriginalMusicVolume);
    }
}

} // namespace game
