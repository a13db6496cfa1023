#include "game/baby/BabyEyesController.h"

#include "game/platform/input.h"

#include <algorithm>

namespace game {

namespace {

// The unit vector, or zero for a vector too short to have a direction: a touch on an eye's
// centre, give or take the rounding of the screen-to-world conversion.
constexpr float kNoDirection = 1e-5f;

Vec3 Unit(Vec3 v) {
    float len = v.Length();
    return len > kNoDirection ? v * (1.0f / len) : Vec3{};
}

} // namespace

void BabyEyesController::Describe(TypeInfo<BabyEyesController>& t) {
    t.Field("targetPosLeft", &BabyEyesController::targetPosLeft);
    t.Field("targetPosRight", &BabyEyesController::targetPosRight);
    t.Field("timeLastMB", &BabyEyesController::timeLastMB);
}

void BabyEyesController::OnStart() {
    // One tracked touch: a second finger must not pull the eyes away from the first.
    Input::SetMultiTouchEnabled(false);
    EyeLeft = Object()->Find("EyeLeft/Eye_Left/EyeWhite/EyeBallHolder/EyeBall");
    EyeRight = Object()->Find("EyeRight/Eye_Rigth/EyeWhite/EyeBallHolder/EyeBall");
    if (!EyeLeft || !EyeRight) {
        Log("BabyEyesController: " + Object()->Path() + ": no eyeball at " +
            (EyeLeft ? "EyeRight/Eye_Rigth/EyeWhite/EyeBallHolder/EyeBall"
                     : "EyeLeft/Eye_Left/EyeWhite/EyeBallHolder/EyeBall"));
    }
}

void BabyEyesController::OnFrame() {
    SceneObject* left = EyeLeft.Get();
    SceneObject* right = EyeRight.Get();
    if (!left || !right) {
        return;
    }
    float step = std::min(World().DeltaTime() * kFollowRate, 1.0f);
    Camera* cam = Camera::Main();
    if (Input::PointerHeld() && cam) {
        Vec2 touch = Input::PointerPosition();
        Vec3 p = cam->ScreenToWorldPoint({touch.x, touch.y, 0});
        // The left eye's hierarchy is mirrored, so its horizontal component enters unmirrored;
        // the vertical one goes towards the touch for both eyes.
        Vec3 d = left->Parent()->Position() - p;
        targetPosLeft = Unit({d.x, -d.y, 0}) * kReach;
        left->SetLocalPosition(Lerp(left->LocalPosition(), targetPosLeft, step));
        Vec3 e = right->Parent()->Position() - p;
        targetPosRight = Unit({-e.x, -e.y, 0}) * kReach;
        right->SetLocalPosition(Lerp(right->LocalPosition(), targetPosRight, step));
        timeLastMB = 0;
    } else if (timeLastMB < kReturnTime) {
        left->SetLocalPosition(Lerp(left->LocalPosition(), Vec3{}, step));
        right->SetLocalPosition(Lerp(right->LocalPosition(), Vec3{}, step));
        timeLastMB += World().DeltaTime();
    }
}

} // namespace game
