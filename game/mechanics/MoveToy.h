#pragma once

#include "game/platform/input.h"
#include "game/platform/scene.h"

#include <vector>

namespace game {

// A toy in the tidying scene. The player drags it to its shelf; let go near a free place of
// that shelf it slides into the place, stays there for good and the minigame hears
// "NextPhase". Let go anywhere else it slides back to where the drag began. The controller
// gives each toy its shelf's places at scene start.
class MoveToy : public Behaviour {
public:
    // The places of the toy's own shelf; a place that already has a child is taken.
    std::vector<Ref<SceneObject>> TargetPoint;
    // 1 to 3; for whoever wants to know which shelf the toy belongs to.
    int ShelfIndex = 0;
    // The toy itself: its reach is measured from its own position.
    Ref<SceneObject> TestPoint;
    float testDistance = 1;
    Vec3 StartPosition;
    Ref<SceneObject> ParentOld;
    Ref<SceneObject> DragItemParent;
    Vec3 diffPos;
    Ref<SceneObject> TopMovementLimit;
    bool bDrag = false;
    // On its shelf: it no longer reacts.
    bool bIskoriscen = false;
    bool bMovingBack = false;
    bool appFoucs = true;

    static constexpr float kFollowSpeed = 10;
    // Progress per second of the slide into a place (0.25 s) and of the slide back (0.5 s).
    static constexpr float kSnapRate = 4;
    static constexpr float kMoveBackRate = 2;

    static void Describe(TypeInfo<MoveToy>& t);

    void OnStart() override;
    void OnFrame() override;
    void OnFocus(bool focused) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    // At the end of a drag: the nearest free place within reach, or back to the start.
    void TestTarget();
    Sequence SnapToTarget(SceneObject* place);
    Sequence MoveBack();

    // The free place nearest to `position` and strictly within `reach`, earlier places winning
    // ties; nullptr when there is none.
    static SceneObject* NearestFreePlace(const std::vector<Ref<SceneObject>>& places, Vec3 position,
                                         float reach);
    // A place is free while nothing is parented to it (a toy or the shelf's sample).
    static bool IsFree(const SceneObject& place);

    // The toy's picture touches the shelf its places are on.
    bool OnOwnShelf() const;

private:
    Sequence StartUp();
    bool started_ = false;
    // The next slide home follows a drop that did not count.
    bool refused_ = false;
};

} // namespace game
