#pragma once

#include "game/minigames/MinigameBase.h"
#include "game/platform/animation.h"
#include "game/platform/scene.h"
#include "game/platform/sound.h"

#include <string>
#include <vector>

namespace game {

// Lullaby records: the player drops one of five records from the top menu on the gramophone;
// the background music fades out and the record plays while the baby smiles, grows sleepy and
// falls asleep. Three instrument buttons play at any time. The minigame is complete once the
// music has run for 15 s since the first record and the lamp switch has been flipped, in
// either order. CompletedActionNo is a flag here: 1 once the music time has been reached.
class Minigame8 : public MinigameBase {
public:
    using Super = MinigameBase;
    static int CompletedActionNo;

    static constexpr float kMusicTime = 15;
    static constexpr float kSleepyTime = 3;
    static constexpr float kSleepierTime = 8;
    static constexpr int kRecords = 5;
    // The tutorial's demonstration of the lamp switch.
    static constexpr int kLampTutorialPhase = 1;

    // State "playMusic" once the first record is on.
    Ref<Animator> animGramophone;
    // The gramophone's notes; inactive until the first record.
    Ref<SceneObject> psGramophone1;
    Ref<SceneObject> psGramophone2;
    // 1 to 5: the record last started; 0 until one has played. Kept when the record stops.
    int PlayingRecordNo = 0;
    // Since the first record started; never reset within the scene.
    float recordPlayingTime = 0;
    bool bLamp = false;
    // Record n is element n - 1.
    std::vector<Ref<SoundSource>> RecordsSounds;
    // 0 rattle, 1 chimes, 2 triangle.
    std::vector<Ref<SoundSource>> InstrumentsSounds;
    Ref<SceneObject> psSleeping;
    // The baby's sleepiness: 0 before any record, then 1 smiling, 2 sleepy, 3 sleepier.
    int phase = 0;

    static void Describe(TypeInfo<Minigame8>& t);

    // The music clock.
    void OnFrame() override;

    // From a record dropped on the gramophone; `name` is its catalogue key.
    void PlayRecord(std::string name);
    void StopRecord();
    void ButtonRattleClicked();
    void ButtonChymesClicked();
    void ButtonTriangleClicked();
    // From the lamp switch: flipped one way, and back.
    void NextPhase(std::string phaseState);
    void UndoPhase(std::string phaseState);
    // Complete once the music time is reached and the lamp is flipped.
    void CompletedAction() override;

    // "M07_01" to "M07_05" give 1 to 5; anything else 0.
    static int RecordNumber(const std::string& key);

protected:
    int& ActionCount() override { return CompletedActionNo; }
    int ActionsToComplete() const override { return 1; }
    void StartExtras() override;
    void CleanUpOnLeave() override;
    bool ResetsCountOnHome() const override { return false; }

private:
    // Set by Home or Next: the clock stops with the record, so that the music time reached
    // during the cover cannot complete a minigame the player has left.
    bool bLeaving = false;

    void PlayInstrument(size_t index);
    void PointAtTheLamp();
    void SwitchOffEmission(SceneObject* o);
};

} // namespace game
