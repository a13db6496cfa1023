#include "game/mechanics/CleaningTool.h"

#include "game/mechanics/DragHelper.h"
#include "game/platform/particles.h"
#include "game/platform/physics.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"

namespace game {

int CleaningTool::OneToolEnabledNo = 0;
bool CleaningTool::bCleaning = false;
int CleaningTool::activeToolNo = 0;

namespace {
const bool gReset = engine::ResetOnNewRun(CleaningTool::OneToolEnabledNo, CleaningTool::bCleaning,
                                          CleaningTool::activeToolNo);
} // namespace

void CleaningTool::Describe(TypeInfo<CleaningTool>& t) {
    (void)gReset;
    t.Field("toolType", &CleaningTool::toolType);
    t.Field("ToolNo", &CleaningTool::ToolNo);
    t.Field("toolBehavior", &CleaningTool::toolBehavior);
    t.Field("testDistance", &CleaningTool::testDistance);
    t.Field("cyclesToFinish", &CleaningTool::cyclesToFinish);
    t.Field("AnimationChild", &CleaningTool::AnimationChild);
    t.Field("BubblesPref", &CleaningTool::BubblesPref);
    t.Field("ShampooCover", &CleaningTool::ShampooCover);
    t.Field("ShampooDrop", &CleaningTool::ShampooDrop);
    t.Field("TowelImage", &CleaningTool::TowelImage);
    t.Field("TopMovementLimit", &CleaningTool::TopMovementLimit);
    t.Method("TestClean", &CleaningTool::TestClean);
    t.Method("CreateBubbles", &CleaningTool::CreateBubbles);
    t.Method("ToolCleaningFinished", &CleaningTool::ToolCleaningFinished);
    t.Method("CleaningAnimationFinished", &CleaningTool::CleaningAnimationFinished);
    t.Method("ShampooBottleDrop", &CleaningTool::ShampooBottleDrop);
    t.Method("ShampooBottleMoveBack", &CleaningTool::ShampooBottleMoveBack);
    t.Method("BathTubgPlugMoveBack", &CleaningTool::BathTubgPlugMoveBack);
    t.Method("MoveBack", &CleaningTool::MoveBack);
    t.Method("StartMoveBack", &CleaningTool::StartMoveBack);
}

std::string CleaningTool::PhaseName(ToolType type) {
    switch (type) {
    case ToolType::soap:
        return "Soap";
    case ToolType::shampoo:
        return "Shampoo";
    case ToolType::towel:
        return "Towel";
    case ToolType::bathtub_plug:
        return "BathtubPlug";
    case ToolType::spray:
        break;
    }
    return "";
}

// Every tool's creation resets the shared switches; the controllers' start sequences, which run
// after the whole scene is created, then enable the first tool.
void CleaningTool::OnCreate() {
    OneToolEnabledNo = 0;
    bCleaning = false;
    bDrag = false;
}

void CleaningTool::OnStart() {
    StartSequence("StartUp", StartUp());
}

Sequence CleaningTool::StartUp() {
    co_await Seconds(0.1f);
    DragItemParent = Ref<SceneObject>(World().Find("ActiveItemHolder"));
    StartPosition = Object()->Position();
    ParentOld = Ref<SceneObject>(Object()->Parent());
    siblingIndex_ = Object()->SiblingIndex();
    TestPoint = Ref<SceneObject>(Object()->Find("TestPoint"));
    bIskoriscen = false;
    if (toolType == ToolType::soap) {
        if (SceneObject* cam = GameServices::MainCameraObject()) {
            bubblesAnimHolder = Ref<BubblesListHolder>(cam->GetComponent<BubblesListHolder>());
        }
    }
    bStartedUp = true;
}

void CleaningTool::StopTutorial() {
    if (Tutorial* t = Tutorial::Instance()) {
        t->StopTutorial();
    }
}

// Carried, the towel shows its unfolded picture instead of the folded one and the bottle goes
// without its cap.
void CleaningTool::ShowCarriedLook(bool carried) {
    if (toolType == ToolType::towel) {
        if (Image* open = TowelImage.Get()) {
            open->SetEnabled(carried);
            if (SceneObject* parent = open->Object()->Parent()) {
                if (Image* folded = parent->GetComponent<Image>()) {
                    folded->SetEnabled(!carried);
                }
            }
        }
    } else if (toolType == ToolType::shampoo) {
        if (SceneObject* cap = ShampooCover.Get()) {
            cap->SetActive(!carried);
        }
    }
}

void CleaningTool::OnBeginDrag(const PointerEvent&) {
    // Before the start-up has bound the drag holder and the test point the tool cannot work, and
    // stopping the start-up below would leave it unbound for good.
    if (!bStartedUp || bMovingBack) {
        return;
    }
    // A bottle settling onto the head is not stopped halfway: it would pour beside the head.
    if (IsSequenceRunning("SnapToTarget")) {
        return;
    }
    DragHelper::EndShake(*this, Object());
    StopAllSequences();
    DragHelper::FindTopLimit(TopMovementLimit);
    // Any grab, even a refused one, ends a cleaning animation's hold on the other tools.
    bCleaning = false;
    if (OneToolEnabledNo >= 0 && OneToolEnabledNo != ToolNo) {
        bDrag = false;
        // Not its turn: it shakes once where it lies. (Before any tool's turn, in the scene's
        // opening, nothing shakes.)
        if (OneToolEnabledNo > 0 && !bIskoriscen) {
            DragHelper::ShakeNo(*this, Object());
        }
        return;
    }
    if (bIskoriscen || bDrag) {
        return;
    }
    if (toolType != ToolType::bathtub_plug) {
        Object()->SetLocalScale({kDragScale, kDragScale, kDragScale});
    }
    if (Animator* child = AnimationChild.Get()) {
        if (SceneObject* parent = child->Object()->Parent()) {
            parent->SetRotation(0);
        }
    }
    bDrag = true;
    CallRepeating("TestClean", 0, 0.1f);
    DragHelper::Lift(*Object(), DragItemParent.Get(), false);
    ShowCarriedLook(true);
    if (toolType == ToolType::soap) {
        CallRepeating("CreateBubbles", 0, 0.1f);
    }
    StopTutorial();
}

void CleaningTool::OnFrame() {
    if (bDrag && Camera::Main()) {
        DragHelper::Follow(*Object(), DragHelper::PointerGoal({}, TopMovementLimit.Get()), 10);
    }
}

void CleaningTool::OnEndDrag(const PointerEvent&) {
    if (toolType == ToolType::soap) {
        CancelCalls("CreateBubbles");
    }
    if (bIskoriscen || !bDrag) {
        return;
    }
    bDrag = false;
    CancelCalls("TestClean");
    StartSequence("MoveBack", MoveBack());
    if (toolType == ToolType::spray) {
        if (Animator* child = AnimationChild.Get()) {
            if (SceneObject* first = child->Object()->Child(0)) {
                if (auto* ps = first->GetComponent<ParticleSystem>()) {
                    ps->Stop();
                }
            }
        }
    }
}

// Coming back to the game mid-drag ends the drag as a release would: the tool slides home, and
// the soap's bubble timer stops too, or it would go on soaping (and could report "Soap") with
// nobody holding it.
void CleaningTool::OnFocus(bool focused) {
    if (DragHelper::FocusRegained(focused, appFoucs) && !bIskoriscen && bDrag) {
        bDrag = false;
        CancelCalls("TestClean");
        CancelCalls("CreateBubbles");
        StartSequence("MoveBack", MoveBack());
    }
}

bool CleaningTool::PointerStill() const {
    return toolBehavior == ToolBehavior::AnimateOnlyWhenMovingOverObject &&
           !Input::Current().PointerMovedThisFrame();
}

SceneObject* CleaningTool::HitTest() const {
    SceneObject* test = TestPoint.Get();
    if (!test) {
        return nullptr;
    }
    int layer = LayerMask::NameToLayer("Tool" + std::to_string(ToolNo) + "Interact");
    if (layer < 0) {
        return nullptr;
    }
    Vec3 at = test->Position();
    auto hits = Physics2D::OverlapCircleAll({at.x, at.y}, testDistance, 1 << layer);
    return hits.empty() ? nullptr : hits.front()->Object();
}

void CleaningTool::TestClean() {
    if (bCleaning || PointerStill()) {
        return;
    }
    SceneObject* hit = HitTest();
    if (!hit) {
        return;
    }
    trPom = Ref<SceneObject>(hit);
    bCleaning = true;
    Animator* child = AnimationChild.Get();
    switch (toolType) {
    case ToolType::shampoo:
        if (bDrag) {
            bDrag = false;
            if (child) {
                child->SetTrigger("tShampooBottle");
            }
            StartSequence("SnapToTarget", SnapToTarget(trPom));
            StopTutorial();
        }
        break;
    case ToolType::soap:
        if (child) {
            child->SetTrigger("tUpDownClean");
        }
        StopTutorial();
        break;
    case ToolType::towel:
        if (child) {
            child->SetTrigger("tUpDownClean");
        }
        GameServices::StopAndPlaySound(&SoundManager::Towel);
        StopTutorial();
        break;
    case ToolType::bathtub_plug:
        if (child) {
            child->SetTrigger("tPlug");
        }
        StopTutorial();
        break;
    case ToolType::spray:
        break;
    }
}

void CleaningTool::CreateBubbles() {
    if (PointerStill()) {
        return;
    }
    SceneObject* hit = HitTest();
    if (!hit) {
        return;
    }
    if (SoundManager* sm = SoundManager::Instance()) {
        if (SoundSource* bubble = sm->Bubble.Get()) {
            bubble->SetPitch(Random::Range(0.9f, 1.7f));
        }
        sm->StopAndPlay_Sound(sm->Bubble.Get());
    }
    ++bubblesCount;
    if (SceneObject* pref = BubblesPref.Get()) {
        SceneObject* bubble = World().Instantiate(pref, hit->Parent());
        bubble->SetActive(true);
        // At the soap itself, not at its test point.
        bubble->SetPosition(Object()->Position());
        if (BubblesListHolder* list = bubblesAnimHolder.Get()) {
            Animator* anim = bubble->GetComponent<Animator>();
            if (!anim) {
                anim = bubble->GetComponentInChildren<Animator>(true);
            }
            list->bubblesAnim.push_back(Ref<Animator>(anim));
        }
    }
    if (bubblesCount >= kSoapBubbles) {
        CancelCalls("CreateBubbles");
        ToolCleaningFinished();
    }
}

void CleaningTool::CleaningAnimationFinished() {
    bCleaning = false;
    ++cycles;
    if (toolType == ToolType::towel && cycles == cyclesToFinish - 1) {
        World().SendNamed(GameServices::MainCameraObject(), "HideWaterDropsTowel");
    }
    if (toolType != ToolType::soap && cycles == cyclesToFinish) {
        ToolCleaningFinished();
    }
}

void CleaningTool::ShampooBottleDrop() {
    if (SceneObject* drop = ShampooDrop.Get()) {
        drop->SetActive(true);
        if (Animator* anim = drop->GetComponent<Animator>()) {
            anim->Play("ShampooDrop");
        }
    }
}

void CleaningTool::ShampooBottleMoveBack() {
    bCleaning = false;
    ToolCleaningFinished();
}

void CleaningTool::BathTubgPlugMoveBack() {
    bCleaning = false;
    ToolCleaningFinished();
}

// A tool reports once; whatever it was doing, it then goes home.
void CleaningTool::ToolCleaningFinished() {
    if (bIskoriscen) {
        return;
    }
    World().SendNamed(GameServices::MainCameraObject(), "NextPhase", Arg(PhaseName(toolType)));
    bIskoriscen = true;
    bDrag = false;
    if (!bMovingBack) {
        StopAllSequences();
        StartMoveBack();
    }
}

void CleaningTool::StartMoveBack() {
    CancelCalls("TestClean");
    StartSequence("MoveBack", MoveBack());
}

// The bottle settles onto the head while its pouring clip plays; the clip's end reports.
Sequence CleaningTool::SnapToTarget(Ref<SceneObject> target) {
    OneToolEnabledNo = 0;
    bDrag = false;
    CancelCalls("TestClean");
    co_await EndOfFrame();
    Vec3 from = Object()->Position();
    for (float p = 0; p < 1;) {
        p += 2 * World().fixedDeltaTime;
        if (SceneObject* t = target.Get()) {
            Object()->SetPosition(Lerp(from, t->Position(), p));
        }
        co_await NextFixedStep();
    }
}

// Half a second home, shrinking back from the carried size in the first fifth of a second, then
// in its own place among its siblings, so it is drawn as before the drag.
Sequence CleaningTool::MoveBack() {
    DragHelper::Slide slide;
    if (toolType != ToolType::bathtub_plug) {
        slide.onStep = [this](float p) {
            float s = Object()->LocalScale().x > 1 ? kDragScale - p : 1;
            Object()->SetLocalScale({s, s, s});
        };
    }
    slide.onHome = [this] {
        if (ParentOld) {
            Object()->SetSiblingIndex(siblingIndex_);
        }
        ShowCarriedLook(false);
    };
    return DragHelper::SlideHome(*this, StartPosition, ParentOld, bMovingBack, std::move(slide));
}

} // namespace game
