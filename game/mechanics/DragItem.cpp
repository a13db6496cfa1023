#include "game/mechanics/DragItem.h"

#include "game/mechanics/DragHelper.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"

#include <cmath>
#include <utility>

namespace game {

int DragItem::OneItemEnabledNo = -1;

namespace {
const bool gReset = engine::ResetOnNewRun(DragItem::OneItemEnabledNo);

// The animation state an emptying container plays, which is also the phase it reports.
const char* EmptyingState(const std::string& kind) {
    if (kind == "Milk") {
        return "InsertMilk";
    }
    if (kind == "Cereal") {
        return "InsertCereal";
    }
    if (kind == "FruitBowl") {
        return "InsertFruits";
    }
    return nullptr;
}
} // namespace

void DragItem::Describe(TypeInfo<DragItem>& t) {
    (void)gReset;
    t.Field("ItemNo", &DragItem::ItemNo);
    t.Field("animationType", &DragItem::animationType);
    t.Field("animator", &DragItem::animator);
    t.Field("TargetPoint", &DragItem::TargetPoint);
    t.Field("testDistance", &DragItem::testDistance);
    t.Field("bTestOnlyOnEndDrag", &DragItem::bTestOnlyOnEndDrag);
    t.Field("EndScaleFactor", &DragItem::EndScaleFactor);
    t.Field("TopMovementLimit", &DragItem::TopMovementLimit);
    t.Method("TestTarget", &DragItem::TestTarget);
    t.Method("MoveBack", &DragItem::MoveBack);
    t.Method("StartMoveBack", &DragItem::StartMoveBack);
}

bool DragItem::KnownKind(const std::string& kind) {
    return kind == "FruitBlender" || kind == "BlenderTop" || kind == "TissueClean" ||
           EmptyingState(kind) != nullptr;
}

void DragItem::OnStart() {
    StartSequence("StartUp", StartUp());
}

Sequence DragItem::StartUp() {
    co_await Seconds(0.1f);
    DragItemParent = Ref<SceneObject>(World().Find("ActiveItemHolder"));
    StartPosition = Object()->Position();
    TestPoint = Ref<SceneObject>(Object()->Find("TestPoint"));
    ParentOld = Ref<SceneObject>(Object()->Parent());
    bIskoriscen = false;
    if (!KnownKind(animationType)) {
        Log("DragItem " + Object()->Path() + ": animationType \"" + animationType +
            "\" has no arrival; the item only slides back");
    }
    bStartedUp = true;
}

void DragItem::OnBeginDrag(const PointerEvent& e) {
    // Until the start-up has bound the drag holder and the test point the item cannot work, and
    // stopping the start-up would leave it unbound for good. An arrival in progress (a fruit's
    // flight) is not interrupted either: stopping it would leave every item locked.
    if (!bStartedUp || bSnapping) {
        return;
    }
    if (bIskoriscen || bMovingBack) {
        return;
    }
    DragHelper::FindTopLimit(TopMovementLimit);
    DragHelper::EndShake(*this, Object());
    StopAllSequences();
    if (OneItemEnabledNo >= 0 && OneItemEnabledNo != ItemNo) {
        bDrag = false;
        // Not its turn: it shakes once where it lies.
        if (OneItemEnabledNo > 0) {
            DragHelper::ShakeNo(*this, Object());
        }
        return;
    }
    if (bIskoriscen || bDrag) {
        return;
    }
    bDrag = true;
    StartPosition = Object()->Position();
    diffPos = DragHelper::Grip(*Object(), e.position);
    DragHelper::Lift(*Object(), DragItemParent.Get(), true);
    if (!bTestOnlyOnEndDrag) {
        CallRepeating("TestTarget", 0, 0.1f);
    }
    if (animationType == "FruitBlender") {
        if (Animator* a = animator.Get()) {
            a->Play("openCover");
            if (Tutorial* t = Tutorial::Instance()) {
                t->StopTutorial();
            }
        }
    } else if (KnownKind(animationType)) {
        if (Tutorial* t = Tutorial::Instance()) {
            t->StopTutorial();
        }
    }
}

void DragItem::OnFrame() {
    if (bDrag && Camera::Main()) {
        DragHelper::Follow(*Object(), DragHelper::PointerGoal(diffPos, TopMovementLimit.Get()), 10);
    }
}

void DragItem::OnEndDrag(const PointerEvent&) {
    if (!bDrag) {
        return;
    }
    bDrag = false;
    if (bTestOnlyOnEndDrag && !bIskoriscen) {
        TestTarget();
        return;
    }
    CancelCalls("TestTarget");
    StartSequence("MoveBack", MoveBack());
}

void DragItem::OnFocus(bool focused) {
    if (DragHelper::FocusRegained(focused, appFoucs) && !bIskoriscen && bDrag) {
        bDrag = false;
        CancelCalls("TestTarget");
        StartSequence("MoveBack", MoveBack());
    }
}

void DragItem::TestTarget() {
    if (bIskoriscen) {
        return;
    }
    SceneObject* test = TestPoint.Get();
    if (!test) {
        return;
    }
    // Strictly nearer than every point before it, so a tie keeps the earlier one.
    float best = 1000;
    SceneObject* kept = nullptr;
    for (const Ref<SceneObject>& target : TargetPoint) {
        SceneObject* t = target.Get();
        if (!t) {
            continue;
        }
        float d = Distance2D(test->Position(), t->Position());
        if (d < testDistance && d < best) {
            best = d;
            kept = t;
        }
    }
    // Out of reach of every point, the item still arrives where its picture touches what the
    // point belongs to (the blender, the dish, the baby): the first such point is taken.
    for (size_t i = 0; !kept && i < TargetPoint.size(); ++i) {
        SceneObject* t = TargetPoint[i].Get();
        const SceneObject* area = DragHelper::TargetArea(t);
        if (area && DragHelper::Touches(*Object(), *area)) {
            kept = t;
        }
    }
    if (kept) {
        StartSequence("SnapToTarget", SnapToTarget(Ref<SceneObject>(kept)));
    } else if (bTestOnlyOnEndDrag) {
        refused_ = true;
        StartSequence("MoveBack", MoveBack());
    }
}

void DragItem::SendNextPhase(const std::string& phase) {
    World().SendNamed(GameServices::MainCameraObject(), "NextPhase", Arg(phase),
                      Receiver::Optional);
}

Sequence DragItem::SnapToTarget(Ref<SceneObject> target) {
    const int enabledBefore = OneItemEnabledNo;
    bSnapping = true;
    OneItemEnabledNo = 0;
    bDrag = false;
    CancelCalls("TestTarget");
    co_await EndOfFrame();

    const float fixedStep = World().fixedDeltaTime;
    Animator* anim = animator.Get();
    if (!anim || !KnownKind(animationType) || !target) {
        // An item without an arrival would otherwise stay where it was dropped with every item
        // of the scene locked: it gives the turn back and slides home.
        OneItemEnabledNo = enabledBefore;
        bSnapping = false;
        StartSequence("MoveBack", MoveBack());
        co_return;
    }

    if (animationType == "FruitBlender") {
        GameServices::PlaySound(&SoundManager::ShowItem);
        Object()->SetParent(target.Get(), true);
        Vec3 pos = Object()->Position();
        const float pom = target->Position().x - pos.x;
        // Straight above or below the blender there is no arch to fly: it drops in at once.
        if (std::fabs(pom) >= kMinFlightSpan) {
            const float startX = pos.x;
            const float startY = pos.y;
            const float speedY = (target->Position().y - pos.y) / pom;
            float d = Distance2D(pos, target->Position());
            while (d > 0.2f && d < 20) {
                co_await NextFixedStep();
                if (!target) {
                    break;
                }
                const Vec3 goal = target->Position();
                pos = Object()->Position();
                const float x = pos.x;
                const float dt = World().fixedDeltaTime;
                const float ox = x - startX;
                Vec3 next{x + pom * dt * 2,
                          startY + ox * speedY + ox * (2 * (goal.x - x) / pom) / pom, pos.z};
                Object()->SetPosition(next);
                Object()->SetLocalRotation(Object()->LocalRotation() + dt * 180);
                d = Distance2D(next, goal);
                float s = Lerp(Object()->LocalScale().x, EndScaleFactor, 3 * dt);
                Object()->SetLocalScale({s, s, s});
                // Past the blender the arch only leads away from it: a long step near the end
                // must not carry the fruit off across the screen.
                if ((goal.x - next.x) * pom <= 0) {
                    break;
                }
            }
        }
        if (Animator* a = animator.Get()) {
            a->Play("closeCover");
        }
        if (target) {
            Vec3 from = Object()->Position();
            for (float t = 0; t < 1;) {
                t += 4 * fixedStep;
                Vec3 end = target ? target->Position() - Vec3{0, 1, 0} : from;
                Object()->SetPosition(Lerp(from, end, t));
                co_await NextFixedStep();
            }
        }
        OneItemEnabledNo = -1;
        SendNextPhase("FruitBlender");
        co_await Seconds(0.2f);
        World().SendNamed(GameServices::MainCameraObject(), "ShowChoppedFruitBlender", Arg(ItemNo),
                          Receiver::Required);
        if (SceneObject* first = Object()->Child(0)) {
            first->SetActive(false);
        }
        World().Destroy(Object(), 1.0f);
        bSnapping = false;
        co_return;
    }

    // Every other kind slides into place first.
    bIskoriscen = true;
    {
        Vec3 from = Object()->Position();
        for (float t = 0; t < 1;) {
            t += 2 * fixedStep;
            if (target) {
                Object()->SetPosition(Lerp(from, target->Position(), t));
            }
            co_await NextFixedStep();
        }
    }
    anim = animator.Get();
    if (!anim) {
        bSnapping = false;
        co_return;
    }
    if (animationType == "TissueClean") {
        // The dirt may already be gone (or the scene may have none): only an existing one is
        // removed, and its absence is no error.
        if (SceneObject* dirt = World().Find("CleanWithTissue"); dirt && !dirt->IsDestroyed()) {
            World().Destroy(dirt);
        }
        anim->Play("TissueClean");
        co_await Seconds(1.3f);
        SendNextPhase("CleanBaby");
        bSnapping = false;
        co_return;
    }
    const bool jug = animationType == "BlenderTop";
    const std::string state = jug ? "PourMash" : EmptyingState(animationType);
    anim->SetEnabled(true);
    anim->Play(state);
    co_await Seconds(0.1f);
    SendNextPhase(state);
    co_await Seconds(1.3f);
    if (jug) {
        if (Animator* a = animator.Get()) {
            a->SetEnabled(false);
        }
    }
    bSnapping = false;
    StartSequence("MoveBack", MoveBack());
}

Sequence DragItem::MoveBack() {
    if (!bMovingBack && animationType == "FruitBlender") {
        if (Animator* a = animator.Get()) {
            a->Play("closeCover");
        }
    }
    DragHelper::Slide slide;
    slide.refused = std::exchange(refused_, false);
    return DragHelper::SlideHome(*this, StartPosition, ParentOld, bMovingBack, std::move(slide));
}

void DragItem::StartMoveBack() {
    CancelCalls("TestTarget");
    StartSequence("MoveBack", MoveBack());
}

} // namespace game

bool engine::FieldCodec<game::DragItemKind>::Read(const nlohmann::json& j, game::DragItemKind& out,
                                                  FieldContext&, std::string& err) {
    std::string kind;
    if (!engine::detail::ReadValue(j, kind, err)) {
        err = "expected a text";
        return false;
    }
    if (!game::DragItem::KnownKind(kind)) {
        err = "\"" + kind +
              "\" is no item with an arrival (FruitBlender, BlenderTop, Milk, Cereal, "
              "FruitBowl, TissueClean)";
        return false;
    }
    out = kind;
    return true;
}
