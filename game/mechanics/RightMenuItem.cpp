/*
 * Runs a menu button whose copy is dragged to a target, either to snap there and play a clip or to
 * be held there until enough progress builds up. OnBeginDrag brings out the copy and starts the
 * repeating TestDistance, OnFrame moves the copy, and TestDistance decides between snap, progress
 * and completion. A release or a finished job ends in one of the two hide sequences, which return
 * the copy to its box. bDrag says the finger owns the copy; bSnaping says the snap has happened
 * and changes how the hide sequences end.
 */
#include "game/mechanics/RightMenuItem.h"

#include "game/mechanics/DragHelper.h"
#include "game/minigames/Minigame4.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"

namespace game {

void RightMenuItem::Describe(TypeInfo<RightMenuItem>& t) {
    t.Field("DraggedCopy", &RightMenuItem::DraggedCopy);
    t.Field("ActiveItemHolder", &RightMenuItem::ActiveItemHolder);
    t.Field("TargetPoint", &RightMenuItem::TargetPoint);
    t.Field("SnapDistance", &RightMenuItem::SnapDistance);
    t.Field("bSnapToTarget", &RightMenuItem::bSnapToTarget);
    t.Field("itemPhaseNo", &RightMenuItem::itemPhaseNo);
    t.Field("animationName", &RightMenuItem::animationName);
    t.Field("anim", &RightMenuItem::anim);
    t.Field("cg", &RightMenuItem::cg);
    t.Field("bEnableDrag", &RightMenuItem::bEnableDrag);
    t.Field("psToothbrush", &RightMenuItem::psToothbrush);
    t.Field("psToothbrush2", &RightMenuItem::psToothbrush2);
    t.Field("Toothbrush1", &RightMenuItem::Toothbrush1);
    t.Field("Toothbrush2", &RightMenuItem::Toothbrush2);
    t.Field("BlackTeeth1", &RightMenuItem::BlackTeeth1);
    t.Field("BlackTeeth2", &RightMenuItem::BlackTeeth2);
    t.Field("psSparklesTeeth", &RightMenuItem::psSparklesTeeth);
    t.Field("babyC", &RightMenuItem::babyC);
    t.Field("TopMovementLimit", &RightMenuItem::TopMovementLimit);
    t.Method("TestDistance", &RightMenuItem::TestDistance);
    t.Method("SnapToTarget", &RightMenuItem::SnapToTarget);
    t.Method("HideTissue", &RightMenuItem::HideTissue);
    t.Method("HideTissueAnim", &RightMenuItem::HideTissueAnim);
    t.Method("HideToothbrushAnim", &RightMenuItem::HideToothbrushAnim);
}

namespace {

// The step count in Minigame4 is static, so it is consulted only when this scene is the one
// running.
bool InNappyScene(const Runtime& rt) {
    return rt.SceneName() == "Minigame 4";
}

void SetWhite(const Ref<Image>& image, float alpha) {
    if (Image* img = image.Get()) {
        img->color = Color{1, 1, 1, alpha};
    }
}

void Show(const Ref<Image>& image, bool shown) {
    if (Image* img = image.Get()) {
        img->SetEnabled(shown);
    }
}

} // namespace

void RightMenuItem::OnStart() {
    // Recorded before a drag moves the copy elsewhere; the drag and both hide sequences use this
    // pair as the copy's home.
    if (SceneObject* copy = DraggedCopy.Get()) {
        StartPosition = copy->LocalPosition();
        StartParent = Ref<SceneObject>(copy->Parent());
    }
}

void RightMenuItem::OnAfterFrame() {
    // Items without dirt pictures skip the mouth search on every frame.
    if (BlackTeeth1 || BlackTeeth2) {
        PlaceTeethDirt();
    }
}

void RightMenuItem::PlaceTeethDirt() {
    BabyController* baby = babyC.Get();
    SceneObject* mouth = baby ? baby->Object()->Find("Mouth") : nullptr;
    if (!mouth) {
        return;
    }
    // The mouth pictures that show the upper teeth, with where the teeth sit in them (the
    // pictures' own units) and how big they are there.
    struct Teeth {
        const char* shape;
        float x, y, scale;
    };
    static constexpr Teeth kTeeth[] = {
        {"MouthBT1", 8, 24, 1},      {"EatMouth4", 8, 24, 1}, {"MouthBT2", 5, 10, 0.65f},
        {"EatMouth2", 5, 10, 0.65f}, {"IdleMouth3", 9, 8, 1}, {"CryMouth2", 8, 26, 1},
    };
    const Teeth* shown = nullptr;
    // The first active shape in table order wins, so if two were active the earlier row would set
    // the position.
    for (const Teeth& t : kTeeth) {
        SceneObject* shape = mouth->Find(t.shape);
        if (shape && shape->ActiveSelf()) {
            shown = &t;
            break;
        }
    }
    // The two pictures mirror each other about the mouth's centre: for MouthBT2 the first goes to
    // x -5 and the second to x 5, both at y 10 and scale 0.65. The sign flips even when a picture
    // is absent, so the second one keeps its side.
    int side = -1;
    for (const Ref<Image>& dirt : {BlackTeeth1, BlackTeeth2}) {
        if (Image* img = dirt.Get()) {
            SceneObject* o = img->Object();
            o->SetActive(shown != nullptr);
            if (shown) {
                // The table's numbers are in the mouth's own space, so they go through its
                // transform and follow the mouth as it moves or scales.
                o->SetPosition(
                    mouth->TransformPoint({static_cast<float>(side) * shown->x, shown->y, 0}));
                o->SetLocalScale({shown->scale, shown->scale, 1});
            }
        }
        side = -side;
    }
}

void RightMenuItem::OnBeginDrag(const PointerEvent&) {
    if (!bEnableDrag || !bSelectable ||
        (InNappyScene(World()) && itemPhaseNo != Minigame4::CompletedActionNo)) {
        // Its step has not come (or is over): the button shakes once.
        if (bEnableDrag && bSelectable) {
            DragHelper::ShakeNo(*this, Object());
        }
        return;
    }
    DragHelper::EndShake(*this, Object());
    DragHelper::FindTopLimit(TopMovementLimit);
    // SnapToTarget sets this flag and nothing in this class clears it, so an item that has snapped
    // cannot be dragged again.
    if (bSnaping) {
        return;
    }
    SceneObject* copy = DraggedCopy.Get();
    Camera* cam = Camera::Main();
    if (!copy || !cam) {
        return;
    }
    bDrag = true;
    // A hide sequence from the last release may still be running; left alive, it would go on
    // moving the copy and then deactivate it under the finger.
    StopAllSequences();
    ActiveItem = DraggedCopy;
    // Taken from its box, even when taken again while it still falls back there: the finger
    // holds it where it grabbed the button.
    if (SceneObject* box = StartParent.Get()) {
        copy->SetParent(box, true);
    }
    // StartPosition is relative to the box, so it is applied while the box is the parent and
    // before the copy goes to the holder.
    copy->SetLocalPosition(StartPosition);
    copy->SetActive(true);
    copy->SetParent(ActiveItemHolder.Get(), true);
    copy->SetLocalScale({1, 1, 1});
    // An earlier fade may have left the copy almost transparent.
    if (CanvasGroup* group = cg.Get()) {
        group->alpha = 1;
    }
    // Stored with its sign reversed; OnFrame reverses it again before asking for the pointer goal.
    dragOffset = Vec3{} - DragHelper::Grip(*copy, Input::PointerPosition());
    // The first test comes without delay and then five follow per second, which also sets the pace
    // of the brushing.
    CallRepeating("TestDistance", 0, kTestPeriod);
    GameServices::StopAndPlaySound(&SoundManager::ButtonClick2);
    if (InNappyScene(World()) && Minigame4::CompletedActionNo != 3) {
        if (Tutorial* t = Tutorial::Instance()) {
            t->PauseTutorial("RightMenu ");
        }
    }
}

void RightMenuItem::OnFrame() {
    if (!bDrag || !bEnableDrag) {
        return;
    }
    SceneObject* copy = ActiveItem.Get();
    Camera* cam = Camera::Main();
    if (!copy || !cam) {
        return;
    }
    DragHelper::Follow(*copy, DragHelper::PointerGoal(Vec3{} - dragOffset, TopMovementLimit.Get()),
                       static_cast<float>(mouseFollowSpeed));
}

void RightMenuItem::OnEndDrag(const PointerEvent&) {
    // bDrag is already off when TestDistance has snapped or finished the item, so the later
    // release of the finger does not start a second hide sequence.
    if (!bEnableDrag || !bDrag) {
        return;
    }
    bDrag = false;
    CancelCalls("TestDistance");
    if (animationName == "TissueClean") {
        StartSequence("HideTissueAnim", HideTissueAnim());
    } else if (animationName == "Toothbrush") {
        for (const Ref<ParticleSystem>& ps : {psToothbrush, psToothbrush2}) {
            if (ParticleSystem* p = ps.Get()) {
                p->SetEmissionEnabled(false);
            }
        }
        if (SoundManager* sm = SoundManager::Instance()) {
            sm->Stop_Sound(sm->Teeth.Get());
        }
        StartSequence("HideToothbrushAnim", HideToothbrushAnim());
        if (BabyController* baby = babyC.Get()) {
            baby->BabyBrushTeeth(false);
        }
    }
}

void RightMenuItem::StopFoam() {
    for (const Ref<ParticleSystem>& ps : {psToothbrush, psToothbrush2}) {
        if (ParticleSystem* p = ps.Get()) {
            p->SetEmissionEnabled(false);
        }
    }
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->Stop_Sound(sm->Teeth.Get());
    }
    Show(Toothbrush1, true);
    Show(Toothbrush2, false);
}

void RightMenuItem::TestDistance() {
    SceneObject* copy = ActiveItem.Get();
    SceneObject* target = TargetPoint.Get();
    if (!copy || !target) {
        return;
    }
    // The distance ignores z and must be strictly below SnapDistance.
    bool inReach = Distance2D(copy->Position(), target->Position()) < SnapDistance;
    if (inReach && bSnapToTarget) {
        // Once the tissue is on its way to the nose there is nothing left to test: a test left
        // repeating would run for the rest of the scene and restart the snap whenever in reach.
        CancelCalls("TestDistance");
        StartSequence("SnapToTarget", SnapToTarget());
        // With the drag flag off, OnFrame stops pulling the copy to the finger while the snap
        // moves it to the target.
        bDrag = false;
        return;
    }
    if (inReach) {
        // Each test in reach adds 0.1 and one comes every 0.2 s, so reaching 3 takes about 6 s of
        // brushing. The sum is not reset on release, so a new drag carries on from where the last
        // one stopped.
        progres += 0.1f;
        if (progres < 3) {
            if (ParticleSystem* foam = psToothbrush.Get()) {
                // The foam object may start inactive, and emission alone would not show it.
                if (!foam->Object()->ActiveSelf()) {
                    foam->Object()->SetActive(true);
                }
                foam->SetEmissionEnabled(true);
                if (ParticleSystem* foam2 = psToothbrush2.Get()) {
                    foam2->SetEmissionEnabled(true);
                }
                GameServices::StopAndPlaySound(&SoundManager::Teeth);
                Show(Toothbrush2, true);
                Show(Toothbrush1, false);
                if (BabyController* baby = babyC.Get()) {
                    baby->BabyBrushTeeth(true);
                }
            }
            if (progres <= 2) {
                // The dirt fades over the first two thirds of the work: at progress 1 its alpha is
                // 0.5, at 2 it is 0, and beyond that the pictures are switched off.
                SetWhite(BlackTeeth1, 1 - 0.5f * progres);
                SetWhite(BlackTeeth2, 1 - 0.5f * progres);
            } else {
                Show(BlackTeeth1, false);
                Show(BlackTeeth2, false);
            }
        } else {
            bDrag = false;
            // Stopped before the completion message goes out; another test in reach would land in
            // this branch again and report the action twice.
            CancelCalls("TestDistance");
            if (psToothbrush) {
                StopFoam();
            }
            StartSequence("HideToothbrushAnim", HideToothbrushAnim());
            World().SendNamed(GameServices::MainCameraObject(), "CompletedAction", {},
                              Receiver::Required);
            SetWhite(BlackTeeth1, 0);
            SetWhite(BlackTeeth2, 0);
            if (ParticleSystem* sparkles = psSparklesTeeth.Get()) {
                sparkles->Object()->SetActive(true);
                sparkles->Play();
            }
            GameServices::StopAndPlaySound(&SoundManager::ButtonClick2);
        }
        return;
    }
    // Out of reach the brush stops foaming but keeps its progress. The tissue has nothing to undo
    // here.
    if (!bSnapToTarget && psToothbrush) {
        StopFoam();
        if (BabyController* baby = babyC.Get()) {
            baby->BabyBrushTeeth(false);
        }
    }
}

Sequence RightMenuItem::SnapToTarget() {
    // A second call while the flag is set must not move the copy or play the clip again.
    if (bSnaping) {
        co_await NextFixedStep();
        co_return;
    }
    bDrag = false;
    bSnaping = true;
    for (float t = 0;;) {
        SceneObject* copy = ActiveItem.Get();
        SceneObject* target = TargetPoint.Get();
        if (copy && target) {
            // The start is read afresh at each step, so the copy eases in: at t 0.25 it covers
            // half of the distance still left, and near t 0.5 almost all of it.
            copy->SetPosition(Lerp(copy->Position(), target->Position(), 2 * t));
        }
        t += World().fixedDeltaTime;
        if (t >= 0.5f) {
            break;
        }
        co_await NextFixedStep();
    }
    // The clip takes over from here; its end reaches HideTissue, which fades the copy and reports
    // the phase.
    if (!animationName.empty()) {
        if (Animator* a = anim.Get()) {
            a->Play(animationName);
            if (animationName == "TissueClean") {
                GameServices::PlaySound(&SoundManager::NoseClean);
            }
        }
    }
    co_await NextFixedStep();
}

void RightMenuItem::HideTissue() {
    StartSequence("HideTissueAnim", HideTissueAnim());
}

Sequence RightMenuItem::HideTissueAnim() {
    // The dirt goes with the first fade, also after a release short of the nose; the real wipe
    // that follows finds it gone and carries on.
    if (SceneObject* dirt = World().Find("CleanWithTissue")) {
        World().Destroy(dirt);
    }
    bDrag = false;
    co_await NextFixedStep();
    SceneObject* copy = ActiveItem.Get();
    if (!copy) {
        co_return;
    }
    // Back under its box first, so that the local StartPosition set at the end means the right
    // spot.
    copy->SetParent(StartParent.Get(), true);
    // Alpha falls by 2 per second, so a fade from 1 takes about half a second while the copy sinks
    // nearly 2 units. Without a canvas group the loop is skipped and the copy is hidden at once.
    while (CanvasGroup* group = cg.Get()) {
        if (group->alpha <= 0.05f) {
            break;
        }
        float step = World().fixedDeltaTime;
        group->alpha -= 2 * step;
        copy->SetPosition(copy->Position() - Vec3{0, 4 * step, 0});
        co_await NextFixedStep();
        // Fetched again after each pause, since the copy may have been destroyed in the meantime.
        if (!(copy = ActiveItem.Get())) {
            co_return;
        }
    }
    // Only a tissue that reached its target advances the game and retires the button; after a
    // release short of it the item can be dragged again.
    if (bSnaping) {
        bSelectable = false;
        World().SendNamed(GameServices::MainCameraObject(), "NextPhase", std::string("TissueClean"),
                          Receiver::Required);
    }
    copy->SetLocalPosition(StartPosition);
    copy->SetActive(false);
}

Sequence RightMenuItem::HideToothbrushAnim() {
    bDrag = false;
    co_await NextFixedStep();
    SceneObject* copy = ActiveItem.Get();
    if (!copy) {
        co_return;
    }
    copy->SetParent(StartParent.Get(), true);
    // Read after the change of parent, so both ends of the slide are in the box's space.
    Vec3 from = copy->LocalPosition();
    float p = 0;
    // An item that had snapped fades where it is and is retired; the others slide home below in
    // about a quarter of a second.
    if (bSnaping) {
        while (p < 1) {
            p += 2 * World().fixedDeltaTime;
            if (CanvasGroup* group = cg.Get()) {
                group->alpha = 1 - p;
            }
            co_await NextFixedStep();
        }
        bSelectable = false;
        co_return;
    }
    while (p < 1) {
        p += 4 * World().fixedDeltaTime;
        if (!(copy = ActiveItem.Get())) {
            co_return;
        }
        copy->SetLocalPosition(Lerp(from, StartPosition, p));
        co_await NextFixedStep();
    }
    // The last step can carry p past 1, so the exact home position is set before the copy is
    // hidden.
    if ((copy = ActiveItem.Get())) {
        copy->SetLocalPosition(StartPosition);
        copy->SetActive(false);
    }
}

} // namespace game
