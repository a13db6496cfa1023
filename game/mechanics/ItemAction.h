#pragma once

#include "game/mechanics/BubblesListHolder.h"
#include "game/platform/animation.h"
#include "game/platform/input.h"
#include "game/platform/scene.h"
#include "game/platform/ui.h"

#include <string>

namespace game {

// A scene prop that reacts to a tap or a drag without being carried anywhere: the shower tap and
// the shampoo rubbing, the blanket, the cradle, its decoration and the lamp, the cream tubes and
// the cream rubbing, the curtains and the blender's button. gamePhaseState says which prop it is
// and is also the text of the "NextPhase" / "UndoPhase" messages it sends to the main camera.
// The minigame controllers switch a prop on and off through bEnabled.
class ItemAction : public Behaviour {
public:
    std::string gamePhaseState;
    bool bEnabled = true;
    bool bClickForAction = false;
    bool bDragForAction = false;
    // Shampoo rubbing: the bubble template and the drop of shampoo it fades out.
    Ref<SceneObject> BubblesPref;
    Ref<Image> ShampoDrop;
    // Blanket: its local position and local scale are where the blanket covers the baby.
    Ref<SceneObject> EndPos;
    // Cradle: its swings count (the bedtime controller sets it once everything is ready).
    bool bCradleCountEnabled = false;
    // The prop's own animator; for the lamp its parent's. Taken at first use.
    Ref<Animator> animator;
    Ref<BubblesListHolder> bubblesAnimHolder;

    // Shampoo: 9 per second of rubbing; cream: seconds of rubbing.
    float dragProgres = 0;
    // Bubbles made by the shampoo rubbing.
    float targertProgres = 0;
    bool bBlanketUp = false;
    bool bBlanketMoveCradle = false;
    // Blanket: local position at scene start. Cradle: world position at scene start.
    Vec3 StartPos;
    Vec3 CradleLeftPos;
    Vec3 CradleRightPos;
    // 0 at rest, 1 swinging left, 2 swinging right, 3 returning to rest.
    int moveCredle = 0;
    float timePom = 0;
    // The side on which the last swing was counted: 1 left, 2 right, 0 none.
    int lastCompletedSide = 0;
    int cradle_swing_count = 0;
    bool bLampOn = false;

    // How far each way the cradle swings, in world units, and the part of it that counts.
    static constexpr float kCradleSwing = 0.15f;
    // Degrees the cradle leans at the end of a swing.
    static constexpr float kCradleTilt = 6;
    static constexpr float kCradleCountFraction = 0.4f;

    static void Describe(TypeInfo<ItemAction>& t);

    void OnStart() override;
    void OnFrame() override;
    // One frame of the cradle's swing towards the side it is pushed to, or back to rest.
    void MoveCradleOneFrame();
    void OnPointerClick(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    void CreateBubbles();
    Sequence MoveBlanket();
    // From the blanket: 1 starts a swing to the left, 2 to the right.
    void MoveCradle(int side);
    // From the blanket (which sends 2; the value is not used): back to rest.
    void ReleasseCradle(int side);
    Sequence WaitEnable(float seconds);
    // Closing clip of the curtains.
    void AnimCurtainsEnd();

private:
    void SendToCamera(const std::string& message);
    void CountCradleSide(int side);
    void StopTutorial();
};

} // namespace game
