/*
 * Gives draggable items their shared movement and hit tests and keeps no state of its own:
 * positions, flags and sequences belong to the item passed in. An item is lifted once, then
 * PointerGoal and Follow move it frame by frame. Drops are judged by comparing upright boxes in
 * world units. SlideHome brings an item back, running the refusal, the wait, the slide and the
 * return to the parent in that order.
 */
#include "game/mechanics/DragHelper.h"

#include "game/platform/ui.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"

#include <algorithm>
#include <cmath>

namespace game {

void DragHelper::FindTopLimit(Ref<SceneObject>& limit) {
    if (!limit) {
        if (Runtime* rt = Runtime::Current()) {
            limit = Ref<SceneObject>(rt->Find("TopMovementLimit"));
        }
    }
}

void DragHelper::Lift(SceneObject& item, SceneObject* holder, bool holderToParent) {
    if (!holder) {
        return;
    }
    if (holderToParent) {
        if (SceneObject* parent = item.Parent()) {
            // The holder moves before the item is under it; afterwards it would carry the item
            // along.
            holder->SetPosition(parent->Position());
        }
    }
    item.SetParent(holder, true);
}

Vec3 DragHelper::Grip(const SceneObject& item, Vec2 screen) {
    Camera* cam = Camera::Main();
    if (!cam) {
        return {};
    }
    // The depth of 10 must match the one in PointerGoal, or the item would jump when grabbed. With
    // z cleared, the goal takes its z from the pointer's world point.
    Vec3 grip = item.Position() - cam->ScreenToWorldPoint({screen.x, screen.y, 10});
    grip.z = 0;
    return grip;
}

Vec3 DragHelper::PointerGoal(Vec3 grip, const SceneObject* limit, float above) {
    Camera* cam = Camera::Main();
    Vec2 p = Input::PointerPosition();
    Vec3 goal = (cam ? cam->ScreenToWorldPoint({p.x, p.y, 10}) : Vec3{}) + grip;
    // With the limit at y = 4 and above = 1.5, a goal at y = 3 is lowered to 2.5.
    if (limit && goal.y + above > limit->Position().y) {
        goal.y = limit->Position().y - above;
    }
    return goal;
}

void DragHelper::Follow(SceneObject& item, Vec3 goal, float speed) {
    // The item covers a share of the distance left: a sixth per frame at speed 10 and 60 frames a
    // second.
    item.SetPosition(Lerp(item.Position(), goal, speed * Runtime::Current()->DeltaTime()));
}

bool DragHelper::FocusRegained(bool focused, bool& appFoucs) {
    const bool regained = focused && !appFoucs;
    appFoucs = focused;
    return regained;
}

namespace {
DragHelper::Box BoxOf(const SceneObject& o, const UiRect& r) {
    // The box starts inside out, so the first corner replaces its bounds. All four corners count
    // because the object may be rotated: a 2 by 2 square turned by 45 degrees gets a box about
    // 2.83 wide.
    DragHelper::Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 c :
         {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
        const Vec3 w = o.TransformPoint({c.x, c.y, 0});
        b.minX = std::min(b.minX, w.x);
        b.maxX = std::max(b.maxX, w.x);
        b.minY = std::min(b.minY, w.y);
        b.maxY = std::max(b.maxY, w.y);
    }
    return b;
}
} // namespace

std::vector<DragHelper::Box> DragHelper::PictureBoxes(const SceneObject& o) {
    std::vector<Box> boxes;
    if (!o.ActiveInHierarchy()) {
        return boxes;
    }
    std::vector<Image*> images;
    o.GetComponentsInChildren(images);
    for (Image* img : images) {
        if (img->IsActiveAndEnabled() && img->color.a > 0.05f) {
            boxes.push_back(BoxOf(*img->Object(), img->LocalRect()));
        }
    }
    return boxes;
}

bool DragHelper::RectBox(const SceneObject& o, Box& out) {
    if (auto* img = o.GetComponent<Image>()) {
        out = BoxOf(o, img->LocalRect());
        return true;
    }
    if (auto* rect = o.GetComponent<RectTransform>()) {
        out = BoxOf(o, rect->Rect());
        return true;
    }
    return false;
}

bool DragHelper::Touches(const SceneObject& item, const std::vector<Box>& area) {
    for (const Box& mine : PictureBoxes(item)) {
        for (const Box& theirs : area) {
            if (mine.Overlaps(theirs)) {
                return true;
            }
        }
    }
    return false;
}

const SceneObject* DragHelper::TargetArea(const SceneObject* target) {
    const SceneObject* area = target ? target->Parent() : nullptr;
    return area && area->Parent() ? area : nullptr;
}

float DragHelper::NoWiggle(float t) {
    if (t <= 0 || t >= kNoSeconds) {
        return 0;
    }
    // Three small shakes that die away.
    const float k = t / kNoSeconds;
    // The factor 1 - k lets the swing die out. The first peak comes near k = 1/12, about 0.03 s
    // in, at roughly 9 * 11/12 = 8.25 degrees.
    return kNoDegrees * (1 - k) * std::sin(k * 3 * 2 * 3.14159265f);
}

void DragHelper::SayNo() {
    GameServices::StopAndPlaySound(&SoundManager::DropRefused);
}

namespace {
Sequence Shake(Behaviour& owner, Ref<SceneObject> what) {
    for (float t = 0; t < DragHelper::kNoSeconds;) {
        t += owner.World().fixedDeltaTime;
        if (SceneObject* o = what.Get()) {
            o->SetLocalRotation(DragHelper::NoWiggle(t));
        }
        co_await NextFixedStep();
    }
    if (SceneObject* o = what.Get()) {
        o->SetLocalRotation(0);
    }
}
} // namespace

void DragHelper::ShakeNo(Behaviour& owner, SceneObject* what) {
    if (what && !owner.IsSequenceRunning("ShakeNo")) {
        owner.StartSequence("ShakeNo", Shake(owner, Ref<SceneObject>(what)));
    }
}

void DragHelper::EndShake(Behaviour& owner, SceneObject* what) {
    // Only a running shake is undone; otherwise an item lying at a tilt of its own keeps it.
    if (owner.IsSequenceRunning("ShakeNo")) {
        owner.StopSequence("ShakeNo");
        if (what) {
            what->SetLocalRotation(0);
        }
    }
}

Sequence DragHelper::SlideHome(Behaviour& owner, Vec3 home, Ref<SceneObject> parent,
                               bool& bMovingBack, Slide slide) {
    if (slide.settle) {
        co_await NextFixedStep();
        if (slide.settle()) {
            co_return;
        }
    }
    if (bMovingBack) {
        co_return;
    }
    SceneObject* item = owner.Object();
    // Set before the refusal and the wait, so a second slide is turned away from here on. The flag
    // belongs to the caller and must outlive the sequence, which clears it only at its end.
    bMovingBack = true;
    if (slide.refused) {
        SayNo();
        const float tilt = item->LocalRotation();
        for (float t = 0; t < kNoSeconds;) {
            t += owner.World().fixedDeltaTime;
            item->SetLocalRotation(tilt + NoWiggle(t));
            co_await NextFixedStep();
        }
        item->SetLocalRotation(tilt);
    }
    if (slide.delay > 0) {
        co_await Seconds(slide.delay);
    }
    const float d = engine::Distance(item->Position(), home);
    if (slide.speed <= 0 || d > kNear) {
        co_await EndOfFrame();
        const Vec3 from = item->Position();
        // At speed 10 over 5 units the rate is 2, so the slide takes half a second. The check
        // against kNear keeps this division away from a distance of zero.
        const float rate = slide.speed > 0 ? slide.speed / d : slide.rate;
        for (float p = 0; p < 1;) {
            p += rate * owner.World().fixedDeltaTime;
            item->SetPosition(Lerp(from, home, p));
            if (slide.onStep) {
                slide.onStep(p);
            }
            co_await NextFixedStep();
        }
    }
    if (SceneObject* p = parent.Get()) {
        item->SetParent(p, true);
    }
    // The last step can carry p past 1, so the exact place is set here, after the change of
    // parent. The flag is cleared before onHome, which therefore sees a finished slide.
    item->SetPosition(home);
    bMovingBack = false;
    if (slide.onHome) {
        slide.onHome();
    }
}

} // namespace game
