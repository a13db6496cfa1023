#pragma once

#include "game/platform/animation.h"
#include "game/platform/scene.h"

#include <string>
#include <vector>

namespace game {

// The scene's tutorial hand: shows the player the next move (a drag from a start marker to an
// end marker, a tap, or a drag back and forth twice), picked by scene and phase, and plays it
// again after a pause until the player starts the interaction.
class Tutorial : public Behaviour {
public:
    // The pointer of the current scene, or nullptr.
    static Tutorial* Instance();

    // The hand; its scene object is the one that moves. States "default", "pointerDown",
    // "pointerTap".
    Ref<Animator> animTutorial;
    // The hand's holder, with a canvas group whose alpha tells whether the hand shows. States
    // "ShowTutorial", "HideTutorial".
    Ref<Animator> animTutorialHolder;
    int phase = -1;
    std::vector<Ref<SceneObject>> tutStartPos;
    std::vector<Ref<SceneObject>> tutEndPos;
    bool bActive = false;
    float repeatTime = 2;
    float lefttTimeToRepeat = 0;
    std::string lastTutorial;
    Vec3 RepStartPosition;

    static constexpr float kSpeed = 1.3f;
    static constexpr float kTick = 0.5f;

    static void Describe(TypeInfo<Tutorial>& t);
    void OnCreate() override;
    void OnDestroy() override;

    void ShowTutorial(int _phase);
    void StopTutorial();
    void PauseTutorial(std::string state);
    void SwitchState();

    void ShowPointerAndMoveToPosition(int tutorialPhase);
    void ShowPointerAndMoveToPosition(int tutorialPhase, float delay);
    void ShowPointerAndTapOnPosition(int tutorialPhase);
    void ShowPointerAndTapOnPosition(int tutorialPhase, float delay);
    void ShowPointerAndMoveRepeating(int tutorialPhase, float dly);
    void ShowPointerAndMoveRepeating(int tutorialPhase, Vec3 StartPosition, float dly);

    void ShowPointer();
    void HidePointer();
    void RepeatTutorial();

    Sequence CShowPointerAndMoveToPosition(float delay);
    Sequence CShowPointerAndTapOnPosition(float delay);
    Sequence CShowPointerAndMoveRepeating(Vec3 StartPosition, float delay);

private:
    // What every start operation does first: take the phase, stop whatever runs.
    void BeginDemonstration(int tutorialPhase);
    // The phase's marker, or nullptr with one log line.
    SceneObject* Marker(const std::vector<Ref<SceneObject>>& markers, const char* what);
    // The back-and-forth from a named scene object's position.
    void MoveRepeatingFrom(int tutorialPhase, const char* objectName, float dly);
    SceneObject* Hand() const;
    // The hand at `position`, with the start marker's local scale and rotation (a marker can
    // mirror, resize or turn the hand).
    void PlaceHand(SceneObject* start, Vec3 position);
    void Finish(const char* kind);
};

} // namespace game
