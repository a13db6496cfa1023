#pragma once

#include "game/baby/BabyController.h"
#include "game/platform/animation.h"
#include "game/platform/input.h"
#include "game/platform/particles.h"
#include "game/platform/scene.h"
#include "game/platform/ui.h"

#include <string>

namespace game {

// A button of the right-hand care menu of the nappy scene: the tissue box and the toothbrush.
// Dragging from the button brings out its copy, which follows the finger. The tissue
// (bSnapToTarget) jumps onto the nose once near it and wipes; the toothbrush is held on the
// teeth, each test in reach brushing a little more, until they are clean. Let go without
// success, the copy goes back into its button. In "Minigame 4" an item moves only in its own
// step (itemPhaseNo equal to the count).
class RightMenuItem : public Behaviour {
public:
    // The dragged copy: an inactive child of the button (or of a holder within it).
    Ref<SceneObject> DraggedCopy;
    Ref<SceneObject> ActiveItem;
    Ref<SceneObject> ActiveItemHolder;
    Ref<SceneObject> StartParent;
    Vec3 StartPosition;
    Ref<SceneObject> TargetPoint;
    float SnapDistance = 2;
    bool bSnapToTarget = false;
    int itemPhaseNo = 0;
    std::string animationName;
    Ref<Animator> anim;
    Ref<CanvasGroup> cg;
    bool bEnableDrag = true;
    bool bSelectable = true;
    bool bDrag = false;
    bool bSnaping = false;
    Vec3 dragOffset;
    int mouseFollowSpeed = 10;
    float progres = 0;
    Ref<ParticleSystem> psToothbrush;
    Ref<ParticleSystem> psToothbrush2;
    Ref<Image> Toothbrush1;
    Ref<Image> Toothbrush2;
    Ref<Image> BlackTeeth1;
    Ref<Image> BlackTeeth2;
    Ref<ParticleSystem> psSparklesTeeth;
    Ref<BabyController> babyC;
    Ref<SceneObject> TopMovementLimit;

    // Seconds between two reach tests while dragged.
    static constexpr float kTestPeriod = 0.2f;

    static void Describe(TypeInfo<RightMenuItem>& t);

    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    void TestDistance();
    Sequence SnapToTarget();
    // The end of the tissue's wipe (through the animation event relay).
    void HideTissue();
    Sequence HideTissueAnim();
    Sequence HideToothbrushAnim();

    // Keeps the teeth dirt on the upper teeth of the mouth picture the baby shows now, and out of
    // sight while the mouth shows no teeth.
    void PlaceTeethDirt();

private:
    // The foam off, the brush without foam, the brushing sound stopped.
    void StopFoam();
};

} // namespace game
