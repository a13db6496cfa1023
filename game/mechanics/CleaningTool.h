#pragma once

#include "game/mechanics/BubblesListHolder.h"
#include "game/platform/animation.h"
#include "game/platform/input.h"
#include "game/platform/scene.h"
#include "game/platform/ui.h"

#include <string>

namespace game {

// The kind of a cleaning tool (the values are stored in scene files).
enum class ToolType { soap = 0, shampoo = 1, towel = 2, bathtub_plug = 3, spray = 4 };

// When a tool works. Only AnimateOnlyWhenMovingOverObject differs: a tool held still does not
// scrub and makes no bubbles.
enum class ToolBehavior {
    AnimateWhenHoveringOverObject = 0,
    AnimateWhenDroppedOnObject = 1,
    AnimateOnlyWhenMovingOverObject = 2,
};

// A tool rubbed or held over the baby: the soap, the shampoo bottle, the bath plug, the towel.
// While dragged it tests a small circle around its "TestPoint" every 0.1 s against the 2D
// colliders of its own layer, "Tool<ToolNo>Interact"; a hit starts its animation (scrubbing,
// pouring, pulling, wiping) and the soap leaves bubbles. When its work is done it reports
// "NextPhase" with its kind to the main camera, is used for good and slides back home.
//
// Progress is counted: the soap is done at 50 bubbles, the towel after cyclesToFinish wipes,
// the bottle and the plug when their one animation ends.
class CleaningTool : public Behaviour {
public:
    // The number of the one tool that may be dragged; -1 allows every tool. Every tool's creation
    // sets 0; the minigame controllers enable one tool at a time in their scripts.
    static int OneToolEnabledNo;
    // A tool's cleaning animation is running: no tool starts another until it has ended.
    static bool bCleaning;
    // Written by the bath when the soap is done; nothing reads it.
    static int activeToolNo;

    ToolType toolType = ToolType::soap;
    int ToolNo = 0;
    ToolBehavior toolBehavior = ToolBehavior::AnimateWhenHoveringOverObject;
    // World units around the test point.
    float testDistance = 0.2f;
    // Finished animation cycles after which a tool other than the soap is done.
    int cyclesToFinish = 5;
    // The animated child: the triggers go to it and its clip events come back through its relay.
    Ref<Animator> AnimationChild;
    // The soap's bubble (an inactive template in the scene).
    Ref<SceneObject> BubblesPref;
    // The bottle's cap, hidden while the bottle is carried.
    Ref<SceneObject> ShampooCover;
    // The drop of shampoo on the hair, shown by the pouring clip; it plays "ShampooDrop".
    Ref<SceneObject> ShampooDrop;
    // The unfolded towel, shown while the towel is carried instead of its parent's folded one.
    Ref<Image> TowelImage;
    Ref<SceneObject> TopMovementLimit;

    Ref<SceneObject> TestPoint;
    Vec3 StartPosition;
    Ref<SceneObject> ParentOld;
    Ref<SceneObject> DragItemParent;
    bool bDrag = false;
    // Used: the work is done and the tool cannot be taken again.
    bool bIskoriscen = false;
    bool bMovingBack = false;
    int bubblesCount = 0;
    int cycles = 0;
    Ref<BubblesListHolder> bubblesAnimHolder;
    // The first collider's object of the last successful test.
    Ref<SceneObject> trPom;
    bool appFoucs = true;

    static constexpr float kDragScale = 1.4f;
    static constexpr int kSoapBubbles = 50;

    static void Describe(TypeInfo<CleaningTool>& t);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnFocus(bool focused) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    void TestClean();
    void CreateBubbles();
    void ToolCleaningFinished();
    // Clip events of the animated child, relayed by its AnimationEvents.
    void CleaningAnimationFinished();
    void ShampooBottleDrop();
    void ShampooBottleMoveBack();
    void BathTubgPlugMoveBack();

    Sequence SnapToTarget(Ref<SceneObject> target);
    Sequence MoveBack();
    void StartMoveBack();

    // The message argument of the tool's kind ("Soap", "Shampoo", ...; "" for the spray).
    static std::string PhaseName(ToolType type);
    // True once the start-up has bound the drag holder and the test point.
    bool StartedUp() const { return bStartedUp; }

private:
    Sequence StartUp();
    // The first collider on the tool's layer within testDistance of the test point, or null.
    SceneObject* HitTest() const;
    bool PointerStill() const;
    void StopTutorial();
    void ShowCarriedLook(bool carried);

    bool bStartedUp = false;
    int siblingIndex_ = 0;
};

} // namespace game
