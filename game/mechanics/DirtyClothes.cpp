/*
 * Carries a held piece after the pointer and ends the drag in one of two sequences: into the
 * basket or back to its start. OnFrame moves the piece while TestDistance, repeated every 0.1 s,
 * looks for the basket; a release also counts when the pictures touch. SnapToParent and MoveBack
 * share bEnableDrag, bSnapToTarget and bMovingBack, so that the two do not move the piece at once.
 * OnStart must come before a drag, because it records the position and parent that the slide home
 * uses.
 */
#include "game/mechanics/DirtyClothes.h"

#include "game/mechanics/DragHelper.h"
#include "game/minigames/MiniGame1.h"
#include "game/platform/animation.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"

#include <utility>

namespace game {

void DirtyClothes::Describe(TypeInfo<DirtyClothes>& t) {
    t.Field("DirtyItemNo", &DirtyClothes::DirtyItemNo);
    t.Field("TargetPoint", &DirtyClothes::TargetPoint);
    t.Field("TestPoint", &DirtyClothes::TestPoint);
    t.Field("ActiveItemHolder", &DirtyClothes::ActiveItemHolder);
    t.Field("TopMovementLimit", &DirtyClothes::TopMovementLimit);
    t.Field("TestTopMovementLimit", &DirtyClothes::TestTopMovementLimit);
    t.Field("Flower", &DirtyClothes::Flower);
    t.Field("bEnableDrag", &DirtyClothes::bEnableDrag);
    t.Method("TestDistance", &DirtyClothes::TestDistance);
    t.Method("SnapToParent", &DirtyClothes::SnapToParent);
    t.Method("MoveBack", &DirtyClothes::MoveBack);
    t.Method("ShowFlower", &DirtyClothes::ShowFlower);
    t.Method("HideFlower", &DirtyClothes::HideFlower);
}

bool DirtyClothes::OutOfTurn() const {
    return World().SceneName() == "Minigame 1" && DirtyItemNo != MiniGame1::CompletedActionNo;
}

void DirtyClothes::OnStart() {
    StartPosition = Object()->Position();
    StartParent = Ref<SceneObject>(Object()->Parent());
}

void DirtyClothes::OnBeginDrag(const PointerEvent&) {
    // A piece grabbed out of turn is refused outright: held as "dragged" it would follow the
    // pointer on its own once its turn came, and deliver itself into the basket.
    if (!bEnableDrag || OutOfTurn()) {
        if (bEnableDrag) {
            DragHelper::ShakeNo(*this, Object()); // not its turn yet: it shakes once
        }
        return;
    }
    // A shake still running from an earlier refusal would go on setting the rotation while the
    // piece is carried.
    DragHelper::EndShake(*this, Object());
    bDrag = true;
    DragHelper::Lift(*Object(), ActiveItemHolder.Get(), false);
    CallRepeating("TestDistance", 0, 0.1f);
    if (Flower) {
        StartSequence("ShowFlower", ShowFlower());
    }
    GameServices::StopAndPlaySound(&SoundManager::ButtonClick2);
    if (Tutorial* t = Tutorial::Instance()) {
        t->StopTutorial();
    }
}

void DirtyClothes::OnFrame() {
    if (OutOfTurn() || !bDrag || !bEnableDrag) {
        return;
    }
    if (!Camera::Main()) {
        return;
    }
    // The limit holds the piece's top marker, not its middle.
    SceneObject* marker = TestTopMovementLimit.Get();
    SceneObject* limit = TopMovementLimit.Get();
    const float above = marker && limit ? marker->Position().y - Object()->Position().y : 0;
    Vec3 goal = DragHelper::PointerGoal({}, marker ? limit : nullptr, above);
    // Smoothed twice, as the piece has always moved.
    DragHelper::Follow(*Object(), goal, 10);
    // Each call covers a share of the distance left: with a 0.02 s frame and both speeds at 10,
    // 20% and then 20% of the remainder, 36% in all.
    DragHelper::Follow(*Object(), goal, static_cast<float>(mouseFollowSpeed));
}

void DirtyClothes::OnEndDrag(const PointerEvent&) {
    // bSnapToTarget is set once the piece is on its way into the basket, and this release must
    // then not start a slide home.
    if (OutOfTurn() || !bDrag || bSnapToTarget) {
        return;
    }
    CancelCalls("TestDistance");
    // Let go over the basket's picture, the piece goes in however far its point is.
    const SceneObject* basket = DragHelper::TargetArea(TargetPoint.Get());
    if (basket && DragHelper::Touches(*Object(), *basket)) {
        StartSequence("SnapToParent", SnapToParent());
        bDrag = false;
        return;
    }
    refused_ = true;
    StartSequence("MoveBack", MoveBack());
}

void DirtyClothes::OnFocus(bool focused) {
    // The release may have been lost with the focus, so the drag is ended here. refused_ is not
    // set, and the piece goes home without the wiggle and sound.
    if (DragHelper::FocusRegained(focused, appFoucs) && bDrag) {
        bDrag = false;
        CancelCalls("TestDistance");
        StartSequence("MoveBack", MoveBack());
    }
}

void DirtyClothes::TestDistance() {
    SceneObject* test = TestPoint.Get();
    SceneObject* target = TargetPoint.Get();
    if (test && target && Distance2D(test->Position(), target->Position()) < SnapDistance) {
        StartSequence("SnapToParent", SnapToParent());
        bDrag = false;
    }
}

Sequence DirtyClothes::SnapToParent() {
    if (bMovingBack) {
        co_await NextFixedStep();
        co_return;
    }
    // Dragging is off and the repeated test cancelled before the first wait, so neither the
    // pointer nor a second snap pulls at the piece on its way.
    bDrag = false;
    bEnableDrag = false;
    bSnapToTarget = true;
    CancelCalls("TestDistance");
    if (SceneObject* target = TargetPoint.Get()) {
        if (SceneObject* basket = target->Parent()) {
            if (auto* anim = basket->GetComponent<Animator>()) {
                anim->Play("Basket");
            }
        }
    }
    GameServices::StopAndPlaySound(&SoundManager::ButtonClick2);
    for (float t = 0; t < 1;) {
        Vec3 end = TargetPoint ? TargetPoint->Position() : Object()->Position();
        // Both blends start from the current value, so they quicken as t grows. The position
        // factor 2t reaches 1 at t = 0.5: the piece is on the point after about half a second and
        // spends the rest shrinking.
        Object()->SetPosition(Lerp(Object()->Position(), end, 2 * t));
        Object()->SetLocalScale(Lerp(Object()->LocalScale(), Vec3{0, 0, 0}, t));
        t += World().fixedDeltaTime;
        co_await NextFixedStep();
    }
    World().SendNamed(GameServices::MainCameraObject(), "DirtyClothesInBasket", DirtyItemNo,
                      Receiver::Required);
    World().Destroy(Object(), 0.5f);
    co_await NextFixedStep();
}

// A fixed step to settle (a drop into the basket wins), a tenth of a second's pause, then home at
// kMoveBackSpeed.
Sequence DirtyClothes::MoveBack() {
    // MoveBack is no coroutine itself: its body runs at the call, so the piece stops following the
    // pointer before the slide takes its first step.
    bDrag = false;
    bEnableDrag = false;
    DragHelper::Slide slide;
    slide.speed = kMoveBackSpeed;
    slide.delay = 0.1f;
    slide.refused = std::exchange(refused_, false);
    // Asked after one fixed step; true means that another slide is under way or the basket has the
    // piece, and SlideHome then leaves the position alone.
    slide.settle = [this] {
        if (bMovingBack || bSnapToTarget) {
            bEnableDrag = true;
            return true;
        }
        return false;
    };
    slide.onHome = [this] {
        const std::string& scene = World().SceneName();
        if ((scene == "Minigame 1" && DirtyItemNo == 1) || scene == "Minigame 4") {
            StartSequence("HideFlower", HideFlower());
        }
        bEnableDrag = true;
    };
    return DragHelper::SlideHome(*this, StartPosition, StartParent, bMovingBack, std::move(slide));
}

Sequence DirtyClothes::ShowFlower() {
    // Both fades write the same alpha, so the opposite one has to stop first.
    StopSequence("HideFlower");
    co_await EndOfFrame();
    if (!Flower) {
        co_return;
    }
    // Starting from the present alpha avoids a jump when a fade is turned round midway. At 4 per
    // second a full fade takes a quarter of a second.
    float a = Flower->color.a;
    while (Image* f = Flower.Get()) {
        if (f->color.a >= 1) {
            break;
        }
        a += 4 * World().fixedDeltaTime;
        f->color = Color{1, 1, 1, a};
        co_await NextFixedStep();
    }
    if (Image* f = Flower.Get()) {
        f->color = Color{1, 1, 1, 1};
    }
}

Sequence DirtyClothes::HideFlower() {
    StopSequence("ShowFlower");
    co_await EndOfFrame();
    if (!Flower) {
        co_return;
    }
    float a = Flower->color.a;
    // The image is looked up again after each wait, and the loop ends if it is gone.
    while (Image* f = Flower.Get()) {
        if (f->color.a <= 0) {
            break;
        }
        a -= 4 * World().fixedDeltaTime;
        f->color = Color{1, 1, 1, a};
        co_await NextFixedStep();
    }
    if (Image* f = Flower.Get()) {
        f->color = Color{1, 1, 1, 0};
    }
}

} // namespace game
