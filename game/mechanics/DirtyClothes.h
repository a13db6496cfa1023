#pragma once

#include "game/platform/input.h"
#include "game/platform/scene.h"
#include "game/platform/ui.h"

namespace game {

// A dirty piece of clothing that the player drags into the laundry basket. Near the basket it is
// drawn in, shrinking to nothing, and the minigame hears "DirtyClothesInBasket"; let go
// elsewhere it slides back to where it lay. In "Minigame 1" the pieces go in their numbered
// order.
class DirtyClothes : public Behaviour {
public:
    // Its turn in "Minigame 1" (0 first) and the argument of its message.
    int DirtyItemNo = 0;
    // The point in the basket; its parent carries the basket's animator.
    Ref<SceneObject> TargetPoint;
    Ref<SceneObject> TestPoint;
    float SnapDistance = 1;
    int mouseFollowSpeed = 10;
    Ref<SceneObject> ActiveItemHolder;
    Vec3 StartPosition;
    Ref<SceneObject> StartParent;
    Ref<SceneObject> TopMovementLimit;
    Ref<SceneObject> TestTopMovementLimit;
    Ref<Image> Flower;
    bool bEnableDrag = true;
    bool bDrag = false;
    bool bMovingBack = false;
    bool bSnapToTarget = false;
    bool appFoucs = true;

    // World units per second of the slide back.
    static constexpr float kMoveBackSpeed = 10;

    static void Describe(TypeInfo<DirtyClothes>& t);

    void OnStart() override;
    void OnFrame() override;
    void OnFocus(bool focused) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    void TestDistance();
    Sequence SnapToParent();
    Sequence MoveBack();
    Sequence ShowFlower();
    Sequence HideFlower();

    // In "Minigame 1" only the piece whose number is the count may move.
    bool OutOfTurn() const;

private:
    // The next slide home follows a drop that did not count.
    bool refused_ = false;
};

} // namespace game
