/*
 * Drives one draggable toy from pick-up to its final place. A start-up sequence records the toy's
 * home and finds the drag holder, and until it is done a drag is refused. A drag lifts the toy,
 * the frame handler keeps it with the pointer, and the release picks either a slide into a free
 * place, which uses the toy up, or a slide back to where the drag began. The flags bDrag,
 * bMovingBack and bIskoriscen keep these phases apart.
 */
#include "game/mechanics/MoveToy.h"

#include "game/mechanics/DragHelper.h"
#include "game/services/GameServices.h"
#include "game/services/Tutorial.h"

#include <utility>

namespace game {

void MoveToy::Describe(TypeInfo<MoveToy>& t) {
    t.Field("TargetPoint", &MoveToy::TargetPoint);
    t.Field("ShelfIndex", &MoveToy::ShelfIndex);
    t.Field("testDistance", &MoveToy::testDistance);
    t.Field("TopMovementLimit", &MoveToy::TopMovementLimit);
    t.Method("TestTarget", &MoveToy::TestTarget);
    t.Method("SnapToTarget", &MoveToy::SnapToTarget);
    t.Method("MoveBack", &MoveToy::MoveBack);
}

bool MoveToy::IsFree(const SceneObject& place) {
    // A destroyed child can still be listed here, so it is skipped and does not keep the place
    // taken.
    for (const SceneObject* c : place.Children()) {
        if (!c->IsDestroyed()) {
            return false;
        }
    }
    return true;
}

SceneObject* MoveToy::NearestFreePlace(const std::vector<Ref<SceneObject>>& places, Vec3 position,
                                       float reach) {
    SceneObject* best = nullptr;
    // The starting value is a second limit beside reach: even with a reach of 1e6, a place 1000 or
    // more units away is not chosen. With reach 1 and places at 0.8 and 0.6, the first is picked
    // and then beaten by the second.
    float bestDistance = 1000;
    for (const Ref<SceneObject>& ref : places) {
        SceneObject* place = ref.Get();
        if (!place || !IsFree(*place)) {
            continue;
        }
        float d = Distance2D(position, place->Position());
        if (d < reach && d < bestDistance) {
            best = place;
            bestDistance = d;
        }
    }
    return best;
}

void MoveToy::OnStart() {
    StartSequence("StartUp", StartUp());
}

// The controller puts every toy at its start place during its own first frame; the short wait
// lets that happen before the toy records where it lies.
Sequence MoveToy::StartUp() {
    TestPoint = Ref<SceneObject>(Object());
    co_await Seconds(0.1f);
    DragItemParent = Ref<SceneObject>(World().Find("ActiveItemHolder"));
    if (!DragItemParent) {
        Log(Object()->Path() + ": MoveToy: no scene object \"ActiveItemHolder\"");
    }
    StartPosition = Object()->Position();
    ParentOld = Ref<SceneObject>(Object()->Parent());
    bIskoriscen = false;
    started_ = true;
}

void MoveToy::OnBeginDrag(const PointerEvent& e) {
    // Before its start-up the toy knows neither the drag holder nor where to slide back to.
    if (!started_ || bMovingBack || bIskoriscen || bDrag) {
        return;
    }
    DragHelper::FindTopLimit(TopMovementLimit);
    bDrag = true;
    // Read before the toy is lifted, so a slide home ends where this drag began.
    StartPosition = Object()->Position();
    diffPos = DragHelper::Grip(*Object(), e.position);
    DragHelper::Lift(*Object(), DragItemParent.Get(), true);
    if (Tutorial* t = Tutorial::Instance()) {
        t->StopTutorial();
    }
}

void MoveToy::OnFrame() {
    // The toy keeps the grip it was taken with.
    if (bDrag && !bIskoriscen && Camera::Main()) {
        DragHelper::Follow(*Object(), DragHelper::PointerGoal(diffPos, TopMovementLimit.Get()),
                           kFollowSpeed);
    }
}

void MoveToy::OnEndDrag(const PointerEvent&) {
    if (bDrag && !bIskoriscen) {
        bDrag = false;
        TestTarget();
    }
}

void MoveToy::OnFocus(bool focused) {
    // Back in the app mid-drag: the finger is gone, so the toy goes home.
    if (DragHelper::FocusRegained(focused, appFoucs) && !bIskoriscen && bDrag) {
        bDrag = false;
        StartSequence("MoveBack", MoveBack());
    }
}

void MoveToy::TestTarget() {
    SceneObject* place = NearestFreePlace(TargetPoint, Object()->Position(), testDistance);
    // Put down anywhere on its own shelf, the toy takes the nearest free place there.
    if (!place && OnOwnShelf()) {
        place = NearestFreePlace(TargetPoint, Object()->Position(), 1e6f);
    }
    if (place) {
        StartSequence("SnapToTarget", SnapToTarget(place));
    } else {
        // Set before MoveBack is called, because that call reads the flag at once and clears it. A
        // slide home after the app regains focus therefore does not count as a refused drop.
        refused_ = true;
        StartSequence("MoveBack", MoveBack());
    }
}

bool MoveToy::OnOwnShelf() const {
    std::vector<DragHelper::Box> shelves;
    for (const Ref<SceneObject>& ref : TargetPoint) {
        SceneObject* shelf = ref ? ref->Parent() : nullptr;
        DragHelper::Box box;
        if (shelf && DragHelper::RectBox(*shelf, box)) {
            shelves.push_back(box);
        }
    }
    return DragHelper::Touches(*Object(), shelves);
}

Sequence MoveToy::SnapToTarget(SceneObject* target) {
    // Held as a Ref because the sequence pauses between steps and the place may be destroyed
    // meanwhile; the checks below then skip the move.
    Ref<SceneObject> place(target);
    bIskoriscen = true;
    bDrag = false;
    Vec3 from = Object()->Position();
    for (float t = 0; t < 1;) {
        // With a fixed step of 0.02 s, t grows by 0.08 and ends at 1.04, past the target; zeroing
        // the local position after the loop sets the exact end.
        t += kSnapRate * World().fixedDeltaTime;
        if (SceneObject* p = place.Get()) {
            Object()->SetPosition(Lerp(from, p->Position(), t));
        }
        co_await NextFixedStep();
    }
    if (SceneObject* p = place.Get()) {
        // Parenting the toy is what makes the place taken for other toys, since IsFree looks at
        // children.
        Object()->SetParent(p, true);
        Object()->SetLocalPosition({0, 0, 0});
    }
    World().SendNamed(GameServices::MainCameraObject(), "NextPhase", {}, Receiver::Optional);
    co_await NextFixedStep();
}

Sequence MoveToy::MoveBack() {
    DragHelper::Slide slide;
    slide.rate = kMoveBackRate;
    slide.refused = std::exchange(refused_, false);
    return DragHelper::SlideHome(*this, StartPosition, ParentOld, bMovingBack, std::move(slide));
}

} // namespace game
