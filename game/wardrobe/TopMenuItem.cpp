/*
 * Lets a strip button be dragged by way of a copy, while the button itself stays in the strip.
 * OnBeginDrag makes the copy, OnFrame moves it after the pointer, and the end of the drag starts
 * TestEndDrag, which decides its fate. An accepted copy slides to the nearest target, replaces
 * what was there and is reported to the minigame; a refused one wiggles, fades and is destroyed.
 * bDrag marks the phase under the finger and bSnapToTarget an accepted drop. The button's object
 * name is its catalogue key, and the lock state lives in that entry.
 */
#include "game/wardrobe/TopMenuItem.h"

#include "game/mechanics/DragHelper.h"
#include "game/minigames/MiniGame1.h"
#include "game/minigames/Minigame4.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"
#include "game/state/GameData.h"
#include "game/state/MenuItems.h"

namespace game {

// Shared by all the buttons: the icon now shown empty because its record was accepted, and the
// sprite to give back to it when another record replaces it.
Ref<Image> TopMenuItem::SelectedRecord;
SpritePtr TopMenuItem::SelectedRecordSprite;

namespace {

// Exists for its initialiser, which hands both statics to ResetOnNewRun. It stands below them
// because initialisation within one source file follows the order of definition.
const bool gReset =
    engine::ResetOnNewRun(TopMenuItem::SelectedRecord, TopMenuItem::SelectedRecordSprite);

// The catalogue keeps ownership of the entry. A change made through the pointer changes the shared
// entry, which Unlock depends on. Null means there is no such key.
MenuItemData* EntryNamed(const std::string& key) {
    MenuItems build; // builds the catalogue if nothing has yet
    (void)build;
    auto it = MenuItems::mitd.find(key);
    return it == MenuItems::mitd.end() ? nullptr : it->second.get();
}

} // namespace

void TopMenuItem::Describe(TypeInfo<TopMenuItem>& t) {
    (void)gReset;
    t.Field("bEnableDrag", &TopMenuItem::bEnableDrag);
    t.Field("ActiveItemHolder", &TopMenuItem::ActiveItemHolder);
    t.Field("mouseFollowSpeed", &TopMenuItem::mouseFollowSpeed);
    t.Field("TargetPoint", &TopMenuItem::TargetPoint);
    t.Field("dragItemTemplate", &TopMenuItem::dragItemTemplate);
    t.Field("DisposeItemDistance", &TopMenuItem::DisposeItemDistance);
    t.Field("dragSprite", &TopMenuItem::dragSprite);
    t.Field("bChangeSpriteOnDrag", &TopMenuItem::bChangeSpriteOnDrag);
    t.Field("bChangeIconSpriteOnDrag", &TopMenuItem::bChangeIconSpriteOnDrag);
    t.Field("emptyIconSprite", &TopMenuItem::emptyIconSprite);
    t.Field("ImgeSize", &TopMenuItem::ImgeSize);
    t.Field("activeMenu", &TopMenuItem::activeMenu);
    t.Field("bSelectable", &TopMenuItem::bSelectable);
    t.Field("bUseSnapDistance", &TopMenuItem::bUseSnapDistance);
    t.Field("SnapDistance", &TopMenuItem::SnapDistance);
    t.Field("testPointOffset", &TopMenuItem::testPointOffset);
    t.Field("TopMovementLimit", &TopMenuItem::TopMovementLimit);
    t.Method("SetLockImage", &TopMenuItem::SetLockImage);
    t.Method("Unlock", &TopMenuItem::Unlock);
    t.Method("TestEndDrag", &TopMenuItem::TestEndDrag);
    t.Method("FadeFlower", &TopMenuItem::FadeFlower);
}

Image* TopMenuItem::Icon() const {
    SceneObject* c = Object()->Child(0);
    return c ? c->GetComponent<Image>() : nullptr;
}

void TopMenuItem::OnStart() {
    SelectedRecord = {};
    SelectedRecordSprite = nullptr;
    // The reference height for the pull-down test in TestEndDrag.
    StartPosition = Object()->Position();
    SetLockImage();
}

// Looks the entry up by the object's current name, so TopMenu calls it again each time it has
// renamed a button for another item. With no entry, the lock state and overlay stay as they were.
void TopMenuItem::SetLockImage() {
    MenuItemData* entry = EntryNamed(Object()->Name());
    if (!entry) {
        Log("TopMenuItem " + Object()->Path() + ": no catalogue entry named " + Object()->Name());
        return;
    }
    bLocked = entry->Locked;
    if (SceneObject* lock = Object()->Child(1)) {
        lock->SetActive(bLocked);
    }
}

void TopMenuItem::Unlock() {
    MenuItemData* entry = EntryNamed(Object()->Name());
    if (!entry) {
        Log("TopMenuItem " + Object()->Path() + ": no catalogue entry named " + Object()->Name());
        return;
    }
    // Written to the catalogue as well as to this button, so that a later SetLockImage for the
    // same item finds it open.
    entry->Locked = false;
    bLocked = false;
    if (SceneObject* lock = Object()->Child(1)) {
        lock->SetActive(false);
    }
    const std::string& name = Object()->Name();
    // The saved form drops the first two characters of the key: "M03_07" is stored as "3_07". The
    // length test gives a name of two characters or fewer an empty string.
    GameData::SaveUnlocekedItemsToPP(name.size() > 2 ? name.substr(2) : "");
}

void TopMenuItem::OnBeginDrag(const PointerEvent&) {
    // The last copy is still deciding, sliding or fading: that sequence finishes it first, so a
    // quick re-grab cannot hand it a new copy to destroy under the finger.
    if (IsSequenceRunning("TestEndDrag")) {
        return;
    }
    if (!bEnableDrag || !bSelectable || bLocked) {
        return;
    }
    // A category can be dressed only from its own step of the dressing minigame on.
    if (World().SceneName() == "Minigame 1" && MiniGame1::CompletedActionNo < activeMenu + 1) {
        return;
    }
    SceneObject* tmpl = dragItemTemplate.Get();
    if (!tmpl) {
        return;
    }
    bSnapToTarget = false;
    bDrag = true;
    SceneObject* copy = World().Instantiate(tmpl, ActiveItemHolder.Get());
    copy->SetActive(true);
    ActiveItem = Ref<SceneObject>(copy);

    Image* icon = Icon();
    if (auto* img = copy->GetComponent<Image>()) {
        // The separate drag picture wins if it is both asked for and set; otherwise the copy looks
        // like the icon. This must come before the icon is emptied below, because the copy then
        // holds the picture that a refused drop puts back.
        img->sprite = bChangeSpriteOnDrag && dragSprite ? dragSprite
                      : icon                            ? icon->sprite
                                                        : nullptr;
    }
    if (bChangeIconSpriteOnDrag && emptyIconSprite) {
        // The button cannot be dragged again while its record is out. A refused drop, or another
        // record taking its place, makes it selectable again.
        bSelectable = false;
        if (icon) {
            icon->sprite = emptyIconSprite;
        }
    }
    copy->SetName(Object()->Name());
    copy->SetParent(ActiveItemHolder.Get(), true);
    copy->SetPosition(Object()->Position());
    copy->SetLocalScale({1, 1, 1});
    auto* rect = copy->GetComponent<RectTransform>();
    // A size of 0 by 0 means the entry gives none, and the copy keeps the template's size.
    bool sized = ImgeSize.x != 0 || ImgeSize.y != 0;
    if (sized && rect) {
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, ImgeSize.x);
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, ImgeSize.y);
    }

    GameServices::StopAndPlaySound(&SoundManager::ButtonClick2);
    if (Tutorial* t = Tutorial::Instance()) {
        t->PauseTutorial("TopMenu " + std::to_string(activeMenu));
    }

    DragHelper::FindTopLimit(TopMovementLimit);
    if (TopMovementLimit) {
        // The old marker may already be gone with its copy.
        if (SceneObject* old = TestTopMovementLimit.Get()) {
            World().Destroy(old);
        }
        // The marker is a child of the copy, so it moves with it. For a height of 120 it sits 60
        // above the copy's origin.
        SceneObject* marker = World().CreateObject("TTML", copy);
        float h = sized ? ImgeSize.y : rect ? rect->Size().y : 0;
        marker->SetLocalPosition({0, h / 2, 0});
        TestTopMovementLimit = Ref<SceneObject>(marker);
    }
}

void TopMenuItem::OnFrame() {
    if (!bDrag || !bEnableDrag) {
        return;
    }
    SceneObject* copy = ActiveItem.Get();
    Camera* cam = Camera::Main();
    if (!copy || !cam) {
        return;
    }
    Vec2 p = Input::PointerPosition();
    x = p.x;
    y = p.y;
    // The limit holds the copy's top marker, not its middle.
    SceneObject* marker = TestTopMovementLimit.Get();
    SceneObject* limit = TopMovementLimit.Get();
    // How far the marker is above the copy's position at this moment. Without a marker or a limit
    // it is 0, and the goal is left unlimited when there is no marker.
    const float above = marker && limit ? marker->Position().y - copy->Position().y : 0;
    DragHelper::Follow(*copy, DragHelper::PointerGoal({}, marker ? limit : nullptr, above),
                       static_cast<float>(mouseFollowSpeed));
}

void TopMenuItem::OnEndDrag(const PointerEvent&) {
    // bDrag is set only when OnBeginDrag got past its checks, so lifting the finger after a
    // refused grab does nothing here.
    if (bEnableDrag && !bLocked && bDrag && !bSnapToTarget) {
        StartSequence("TestEndDrag", TestEndDrag());
    }
}

// Coming back to the app mid-drag ends the drag as if the finger had been lifted.
void TopMenuItem::OnFocus(bool focused) {
    if (DragHelper::FocusRegained(focused, appFoucs) && bDrag && !bSnapToTarget) {
        StopAllSequences();
        StartSequence("TestEndDrag", TestEndDrag());
    }
}

Sequence TopMenuItem::TestEndDrag() {
    // This sequence owns the copy it was started for, whatever ActiveItem later holds.
    Ref<SceneObject> copyRef = ActiveItem;
    // Cleared before the first wait, so OnFrame stops pulling the copy towards the pointer while
    // the drop is judged.
    bDrag = false;
    co_await NextFixedStep();
    if (bSnapToTarget) {
        co_return;
    }
    SceneObject* copy = copyRef.Get();
    if (!copy) {
        co_return;
    }
    SceneObject* first = TargetPoint.empty() ? nullptr : TargetPoint[0].Get();
    bool accepted = false;
    // With snapping on, the copy plus its offset must be within SnapDistance of the first target.
    // Otherwise it is enough to have been pulled down far enough: from a start height of 500 to
    // 320 is 180, which passes a DisposeItemDistance of 150.
    if (bUseSnapDistance) {
        accepted = first &&
                   Distance2D(copy->Position() + testPointOffset, first->Position()) < SnapDistance;
    } else {
        accepted = StartPosition.y - copy->Position().y > DisposeItemDistance;
    }
    // Wherever the copy's picture touches what a target belongs to (the baby, the water, the
    // cradle, the gramophone), the drop counts as well.
    for (size_t i = 0; !accepted && i < TargetPoint.size(); ++i) {
        const SceneObject* area = DragHelper::TargetArea(TargetPoint[i].Get());
        accepted = area && DragHelper::Touches(*copy, *area);
    }

    if (accepted) {
        bSnapToTarget = true;
        bDrag = false;
        // Only targets nearer than 100 compete. If none is, index stays 0 and the copy goes to the
        // first target.
        float best = 100;
        size_t index = 0;
        for (size_t i = 0; i < TargetPoint.size(); ++i) {
            SceneObject* t = TargetPoint[i].Get();
            if (!t) {
                continue;
            }
            float d = Distance2D(t->Position(), copy->Position());
            if (d < best) {
                best = d;
                index = i;
            }
        }
        if (activeMenu == 1) {
            StartSequence("FadeFlower", FadeFlower());
        }
        if (World().SceneName() == "Minigame 2") {
            if (SoundManager* sm = SoundManager::Instance()) {
                sm->Play_Sound(sm->DropInWater.Get(), 0.2f);
            }
        }
        // Held as a Ref because the slide below waits several steps, and the target is resolved
        // again after it.
        Ref<SceneObject> targetRef = index < TargetPoint.size() ? TargetPoint[index] : nullptr;
        SceneObject* target = targetRef.Get();
        if (!target) {
            co_return;
        }
        Vec3 end = target->Position();
        float t = 0;
        do {
            co_await NextFixedStep();
            copy = copyRef.Get();
            if (!copy) {
                co_return;
            }
            // Each step starts from where the copy already is, with a growing share. At a fixed
            // step of 0.02 s, t is 0, 0.24, 0.48, 0.72 and 0.96, so after five steps under half a
            // percent of the way is left, which the line after the loop closes.
            copy->SetPosition(Lerp(copy->Position(), end, t));
            t += 12 * World().fixedDeltaTime;
        } while (t < 1);
        copy->SetPosition(end);

        Image* copyImage = copy->GetComponent<Image>();
        if (bChangeIconSpriteOnDrag) {
            // The record accepted before gives way: its icon gets its picture back and its button,
            // the icon's parent, can be dragged again.
            if (SelectedRecord && SelectedRecordSprite) {
                Image* other = SelectedRecord.Get();
                other->sprite = SelectedRecordSprite;
                if (SceneObject* parent = other->Object()->Parent()) {
                    if (auto* otherItem = parent->GetComponent<TopMenuItem>()) {
                        otherItem->bSelectable = true;
                    }
                }
            }
            SelectedRecord = Ref<Image>(Icon());
            SelectedRecordSprite = copyImage ? copyImage->sprite : nullptr;
            // The camera object learns which record was accepted by the button's name, which is
            // its catalogue key.
            World().SendNamed(GameServices::MainCameraObject(), "PlayRecord", Object()->Name());
        }

        target = targetRef.Get();
        if (!target) {
            co_return;
        }
        // A target holds one item. The old children go before the copy is attached, or the copy
        // would be destroyed with them.
        for (SceneObject* child : target->Children()) {
            World().Destroy(child);
        }
        copy->SetParent(target, true);
        TellMinigame(target);
        co_return;
    }

    // The icon was emptied when the drag began, so its picture comes back from the copy. This is
    // done before the waits below, after which the copy may be gone.
    if (bChangeIconSpriteOnDrag && emptyIconSprite) {
        if (Image* icon = Icon()) {
            auto* img = copy->GetComponent<Image>();
            icon->sprite = img ? img->sprite : nullptr;
        }
        bSelectable = true;
    }
    // A gentle "no" where it was let go, then it fades.
    DragHelper::SayNo();
    for (float t = 0; t < DragHelper::kNoSeconds;) {
        t += World().fixedDeltaTime;
        copy->SetLocalRotation(DragHelper::NoWiggle(t));
        co_await NextFixedStep();
        if (!(copy = copyRef.Get())) {
            co_return;
        }
    }
    copy->SetLocalRotation(0);
    auto* group = copy->GetComponent<CanvasGroup>();
    // Alpha falls by 2 per second: from 1, at a fixed step of 0.02 s, it takes 24 steps to get to
    // 0.04 and end the loop. A copy without a CanvasGroup skips the fade and is destroyed at once.
    while (group && group->alpha > 0.05f) {
        co_await NextFixedStep();
        // The group belongs to the copy, so the copy is checked after the wait before the group is
        // touched again.
        copy = copyRef.Get();
        if (!copy) {
            co_return;
        }
        group->alpha -= 2 * World().fixedDeltaTime;
    }
    World().Destroy(copy);
}

// The scene's name decides which message the camera object gets; in any other scene nothing is
// sent and no click is played.
void TopMenuItem::TellMinigame(SceneObject* target) {
    const std::string& scene = World().SceneName();
    SceneObject* cam = GameServices::MainCameraObject();
    if (scene == "Minigame 1") {
        // Counts only when this menu's step is the one awaited: an item of menu 2 completes the
        // step at counter 3. Dropped later, it still dresses the baby but does not advance the
        // game.
        if (MiniGame1::CompletedActionNo == activeMenu + 1) {
            World().SendNamed(cam, "CompletedAction");
        }
        GameServices::StopAndPlaySound(&SoundManager::ButtonClick2);
    } else if (scene == "Minigame 2") {
        World().SendNamed(cam, "NextPhase", std::string("GiveToy"));
    } else if (scene == "Minigame 3") {
        // This scene has more than one kind of target, and the target's name picks the phase.
        World().SendNamed(cam, "NextPhase",
                          std::string(target->Name() == "Cucla" ? "GivePacifier" : "GiveToy"));
        GameServices::StopAndPlaySound(&SoundManager::ButtonClick2);
    } else if (scene == "Minigame 4") {
        if (Minigame4::CompletedActionNo == 1) {
            World().SendNamed(cam, "CompletedAction");
        }
        GameServices::StopAndPlaySound(&SoundManager::ButtonClick2);
    }
}

// The flowers the dirty clothes uncovered go with the first nappy: the shirt's ("Flower") and, in
// the dressing scene, the trousers' ("Flower2"), by the same fade.
Sequence TopMenuItem::FadeFlower() {
    co_await NextFixedStep();
    std::vector<Ref<Image>> flowers;
    for (const char* name : {"Flower", "Flower2"}) {
        SceneObject* o = World().Find(name);
        Image* img = o ? o->GetComponent<Image>() : nullptr;
        // Flowers that are already invisible are left out, so a later drop from menu 1 finds
        // nothing to fade.
        if (img && img->color.a > 0) {
            flowers.emplace_back(img);
        }
    }
    // Runs until no flower is left above 0. Alpha falls by 4 per second, so at a fixed step of
    // 0.02 s a full flower needs 13 steps, and one that started fainter simply drops out earlier.
    for (bool fading = !flowers.empty(); fading;) {
        fading = false;
        for (const Ref<Image>& flower : flowers) {
            if (Image* img = flower.Get(); img && img->color.a > 0) {
                img->color = Color{1, 1, 1, img->color.a - 4 * World().fixedDeltaTime};
                fading = fading || img->color.a > 0;
            }
        }
        if (fading) {
            co_await NextFixedStep();
        }
    }
    // The last step can overshoot, in that example to -0.04, so alpha is set to exactly 0.
    for (const Ref<Image>& flower : flowers) {
        if (Image* img = flower.Get()) {
            img->color = Color{1, 1, 1, 0};
        }
    }
}

} // namespace game
