#include "game/mechanics/DragHelper.h"

#include <algorithm>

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
    Vec3 grip = item.Position() - cam->ScreenToWorldPoint({screen.x, screen.y, 10});
    grip.z = 0;
    return grip;
}

Vec3 DragHelper::PointerGoal(Vec3 grip, const SceneObject* limit, float above) {
    Camera* cam = Camera::Main();
    Vec2 p = Input::PointerPosition();
    Vec3 goal = (cam ? cam->ScreenToWorldPoint({p.x, p.y, 10}) : Vec3{}) + grip;
    if (limit && goal.y + above > limit->Position().y) {
        goal.y = limit->Position().y - above;
    }
    return goal;
}

void DragHelper::Follow(SceneObject& item, Vec3 goal, float speed) {
    item.SetPosition(Lerp(item.Position(), goal, speed * Runtime::Current()->DeltaTime()));
}

bool DragHelper::FocusRegained(bool focused, bool& appFoucs) {
    const bool regained = focused && !appFoucs;
    appFoucs = focused;
    return regained;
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
    bMovingBack = true;
    if (slide.delay > 0) {
        co_await Seconds(slide.delay);
    }
    SceneObject* item = owner.Object();
    const float d = engine::Distance(item->Position(), home);
    if (slide.speed <= 0 || d > kNear) {
        co_await EndOfFrame();
        const Vec3 from = item->Position();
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
    item->SetPosition(home);
    bMovingBack = false;
    if (slide.onHome) {
        slide.onHome();
    }
}

} // namespace game
