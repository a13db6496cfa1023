/*
 * Runs a spoon that either stirs food or feeds a baby, chosen by bMixingFood. When stirring,
 * OnDrag notes movement near the bowl and OnFrame adds up the time until the food is mixed. When
 * feeding, a repeating TestTarget switches between filling at the bowl and emptying at the mouth,
 * with spoonTestPoint holding which comes next and feedCount the mouthfuls given. Both modes share
 * the drag, the pointer following and the slide home, and each way of ending a drag also cancels
 * the feeding test.
 */
#include "game/mechanics/Spoon.h"

#include "game/mechanics/DragHelper.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"

namespace game {

void Spoon::Describe(TypeInfo<Spoon>& t) {
    t.Field("TargetPoint", &Spoon::TargetPoint);
    t.Field("FoodSpoon", &Spoon::FoodSpoon);
    t.Field("FoodBowl", &Spoon::FoodBowl);
    t.Field("FoodBowlStartPos", &Spoon::FoodBowlStartPos);
    t.Field("FoodBowlEndPos", &Spoon::FoodBowlEndPos);
    t.Field("CleanWithTissue", &Spoon::CleanWithTissue);
    t.Field("babyC", &Spoon::babyC);
    t.Field("bMixingFood", &Spoon::bMixingFood);
    t.Field("MixingFood", &Spoon::MixingFood);
    t.Field("TopMovementLimit", &Spoon::TopMovementLimit);
    t.Method("TestTarget", &Spoon::TestTarget);
    t.Method("MoveBack", &Spoon::MoveBack);
    t.Method("StartMoveBack", &Spoon::StartMoveBack);
}

void Spoon::OnCreate() {
    if (Image* dirt = CleanWithTissue.Get()) {
        // Starts invisible; TestTarget makes it stronger with each mouthful.
        dirt->color = Color{1, 1, 1, 0};
    }
}

void Spoon::OnStart() {
    StartSequence("StartUp", StartUp());
}

Sequence Spoon::StartUp() {
    co_await Seconds(0.1f);
    DragItemParent = Ref<SceneObject>(World().Find("ActiveItemHolder"));
    StartPosition = Object()->Position();
    ParentOld = Ref<SceneObject>(Object()->Parent());
    TestPoint = Ref<SceneObject>(Object()->Find("TestPoint"));
    bStartedUp = true;
}

void Spoon::OnBeginDrag(const PointerEvent&) {
    // A drag begun during the start-up would stop it and leave the spoon unbound for good.
    if (!bStartedUp || bMovingBack) {
        return;
    }
    DragHelper::FindTopLimit(TopMovementLimit);
    StopAllSequences();
    // Taken anew at pick-up, so the jump from the last known pointer position does not count as
    // stirring.
    lastPointer = Input::PointerPosition();
    pointerMoving = false;
    if (!bDrag) {
        bDrag = true;
        StartPosition = Object()->Position();
        DragHelper::Lift(*Object(), DragItemParent.Get(), true);
        if (!bMixingFood) {
            // One series of tests at a time, however often the spoon is picked up.
            if (!IsCallPending("TestTarget")) {
                CallRepeating("TestTarget", 0, 0.1f);
            }
            if (BabyController* baby = babyC.Get()) {
                baby->BabyWaitToEat();
            }
        }
    }
    if (Tutorial* t = Tutorial::Instance()) {
        t->PauseTutorial("spoon");
    }
}

void Spoon::OnFrame() {
    Vec2 p = Input::PointerPosition();
    // Compared with the previous frame, so this must run before the early return below to stay
    // current while nobody stirs.
    pointerMoving = p.x != lastPointer.x || p.y != lastPointer.y;
    lastPointer = p;
    if (bDrag && Camera::Main()) {
        DragHelper::Follow(*Object(), DragHelper::PointerGoal({}, TopMovementLimit.Get()), 10);
    }
    if (!bMixingFoodStarted) {
        return;
    }
    // Stirring pauses only when the pointer rests and enough time has passed since OnDrag last saw
    // movement near the bowl. The mixed time is kept, so stirring resumes where it stopped.
    if (bMixingFood && !pointerMoving && timeNotMove > kStirPause) {
        bMixingFoodStarted = false;
        StopMixingSound();
        return;
    }
    const float dt = World().DeltaTime();
    timeMixingFood += dt;
    timeNotMove += dt;
    // The threshold moves up by 1 each time, so about once per second of stirring the sound plays
    // and the food picture is mirrored, which makes it look stirred.
    if (timeMixingFood > mixVal) {
        GameServices::PlaySound(&SoundManager::MixingFood);
        mixVal += 1;
        if (Image* img = MixingFood.Get()) {
            Vec3 s = img->Object()->LocalScale();
            img->Object()->SetLocalScale({-s.x, s.y, s.z});
        }
    }
    if (timeMixingFood > kMixSeconds) {
        bMixingFoodStarted = false;
        // Cleared before the slide home, so the spoon no longer follows the pointer and the later
        // release does nothing more.
        bDrag = false;
        // A spoon taken during its entrance began a feeding test; nobody holds it now.
        CancelCalls("TestTarget");
        StartSequence("MoveBack", MoveBack());
        World().SendNamed(GameServices::MainCameraObject(), "NextPhase",
                          Arg(std::string("MixedFood")), Receiver::Optional);
        StopMixingSound();
    }
}

void Spoon::OnDrag(const PointerEvent& e) {
    if (!bMixingFood || !e.IsMoving()) {
        return;
    }
    SceneObject* test = TestPoint.Get();
    SceneObject* bowl = TargetPoint.empty() ? nullptr : TargetPoint[0].Get();
    if (test && bowl && Distance2D(test->Position(), bowl->Position()) < kStirDistance) {
        // Only arms the clock; the time itself is counted in OnFrame. Each movement near the bowl
        // also puts off the pause.
        bMixingFoodStarted = true;
        timeNotMove = 0;
    }
}

void Spoon::TestTarget() {
    // Stirring is not feeding: a series left over from a drag in feeding mode does nothing.
    if (bMixingFood) {
        return;
    }
    SceneObject* test = TestPoint.Get();
    if (!test || TargetPoint.size() < 2) {
        return;
    }
    // The two halves alternate: a mouthful counts only after a fill and a fill only after a
    // mouthful, so holding the spoon in one place triggers just once.
    if (spoonTestPoint == SpoonTestPoint::Mouth) {
        SceneObject* mouth = TargetPoint[1].Get();
        // Either test is enough: the spoon's point close to the mouth, or its food area touching a
        // mouth picture.
        if (!mouth || (Distance2D(test->Position(), mouth->Position()) >= testDistance &&
                       !BowlTouches(mouth))) {
            return;
        }
        if (Image* food = FoodSpoon.Get()) {
            food->Object()->SetActive(false);
        }
        spoonTestPoint = SpoonTestPoint::Bowl;
        ++feedCount;
        if (Image* dirt = CleanWithTissue.Get()) {
            // Each mouthful adds 0.2 to the alpha, so after the third it is 0.6.
            dirt->color = Color{1, 1, 1, 0.2f * static_cast<float>(feedCount)};
        }
        if (BabyController* baby = babyC.Get()) {
            baby->BabyEat();
        }
        // An exact match, so the phase is reported once even if feeding went on. From here
        // OnAfterFrame holds the spoon at this spot.
        if (feedCount == kMouthfuls) {
            endAnimPos = Object()->Position();
            bFixAnimationMove = true;
            World().SendNamed(GameServices::MainCameraObject(), "NextPhase",
                              Arg(std::string("FeedBaby")), Receiver::Optional);
        }
        return;
    }
    SceneObject* bowl = TargetPoint[0].Get();
    if (!bowl || (Distance2D(test->Position(), bowl->Position()) >= testDistance &&
                  !BowlTouches(FoodBowl.Get()))) {
        return;
    }
    spoonTestPoint = SpoonTestPoint::Mouth;
    if (Image* food = FoodSpoon.Get()) {
        food->Object()->SetActive(true);
    }
    if (SceneObject* food = FoodBowl.Get()) {
        // Counts the fill being taken now: on the first, k is 1 and the food shrinks to 0.96; on
        // the third, k is 3 and it shrinks to 0.88. The food also moves k / kMouthfuls of the way
        // to its end position.
        const float k = static_cast<float>(feedCount + 1);
        if (FoodBowlStartPos && FoodBowlEndPos) {
            food->SetPosition(
                Lerp(FoodBowlStartPos->Position(), FoodBowlEndPos->Position(), k / kMouthfuls));
        }
        const float s = 1 - k / 25;
        food->SetLocalScale({s, s, s});
        // The last fill empties the bowl.
        if (feedCount == kMouthfuls - 1) {
            food->SetActive(false);
        }
    }
}

// The spoon's bowl (where its food shows) touching a picture of the area: the lips, or the food
// in the dish.
bool Spoon::BowlTouches(const SceneObject* area) const {
    const Image* food = FoodSpoon.Get();
    DragHelper::Box bowl;
    // With no area, no food picture or no box for it there is no touch, and the distance test
    // alone decides.
    if (!area || !food || !DragHelper::RectBox(*food->Object(), bowl)) {
        return false;
    }
    for (const DragHelper::Box& b : DragHelper::PictureBoxes(*area)) {
        if (bowl.Overlaps(b)) {
            return true;
        }
    }
    return false;
}

void Spoon::OnAfterFrame() {
    if (bFixAnimationMove) {
        // Written after the frame's other movement, so neither a drag nor a slide home shifts the
        // spoon once feeding is complete.
        Object()->SetPosition(endAnimPos);
    }
}

void Spoon::OnEndDrag(const PointerEvent&) {
    if (!bDrag) {
        return;
    }
    bMixingFoodStarted = false;
    StopMixingSound();
    bDrag = false;
    // A release on the bowl or at the mouth still counts; after that nobody holds the spoon,
    // so it must not fill or feed on its own while it slides back or lies still.
    if (IsCallPending("TestTarget")) {
        // Must come before the cancel, since a pending series is the sign that this drag was a
        // feeding one.
        TestTarget();
        CancelCalls("TestTarget");
    }
    StartSequence("MoveBack", MoveBack());
}

void Spoon::OnFocus(bool focused) {
    // Unlike a release, this makes no last test, so coming back to the app neither fills the spoon
    // nor feeds the baby.
    if (DragHelper::FocusRegained(focused, appFoucs) && bDrag) {
        bDrag = false;
        CancelCalls("TestTarget");
        StartSequence("MoveBack", MoveBack());
    }
}

Sequence Spoon::MoveBack() {
    return DragHelper::SlideHome(*this, StartPosition, ParentOld, bMovingBack, {});
}

void Spoon::StartMoveBack() {
    // Cancelled first, so the spoon cannot fill or feed as it slides past the bowl or the mouth.
    CancelCalls("TestTarget");
    StartSequence("MoveBack", MoveBack());
}

void Spoon::StopMixingSound() {
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->Stop_Sound(sm->MixingFood.Get());
    }
}

} // namespace game
