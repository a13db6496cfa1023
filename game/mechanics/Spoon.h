#pragma once

#include "game/baby/BabyController.h"
#include "game/platform/input.h"
#include "game/platform/scene.h"
#include "game/platform/ui.h"

#include <vector>

namespace game {

// The point the feeding spoon must reach next.
enum class SpoonTestPoint { Bowl = 0, Mouth = 1 };

// The spoon of the feeding scenes. Feeding: carried from the bowl (it fills, the food in the
// bowl sinks and shrinks) to the baby's mouth (the baby eats, its face gets a little dirtier);
// the fifth mouthful ends the feeding. Mixing (bMixingFood, set by the cereal controller):
// five seconds of stirring near the bowl mix the food. Let go, the spoon slides back.
class Spoon : public Behaviour {
public:
    // Element 0 the bowl, element 1 the baby's mouth.
    std::vector<Ref<SceneObject>> TargetPoint;
    Ref<SceneObject> TestPoint;
    float testDistance = 0.25f;
    SpoonTestPoint spoonTestPoint = SpoonTestPoint::Bowl;
    int feedCount = 0;
    Ref<Image> FoodSpoon;
    Ref<SceneObject> FoodBowl;
    Ref<SceneObject> FoodBowlStartPos;
    Ref<SceneObject> FoodBowlEndPos;
    Ref<Image> CleanWithTissue;
    Ref<BabyController> babyC;
    bool bMixingFood = false;
    bool bMixingFoodStarted = false;
    float timeMixingFood = 0;
    float mixVal = 1;
    float timeNotMove = 0;
    Ref<Image> MixingFood;
    Ref<SceneObject> TopMovementLimit;
    Vec3 StartPosition;
    Ref<SceneObject> ParentOld;
    Ref<SceneObject> DragItemParent;
    bool bDrag = false;
    bool bMovingBack = false;
    bool bFixAnimationMove = false;
    Vec3 endAnimPos;
    bool appFoucs = true;

    static constexpr int kMouthfuls = 5;
    static constexpr float kMixSeconds = 5;
    // How near the bowl stirring counts, and how long a still pointer may rest in it.
    static constexpr float kStirDistance = 0.8f;
    static constexpr float kStirPause = 0.5f;

    static void Describe(TypeInfo<Spoon>& t);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnFocus(bool focused) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    void TestTarget();
    Sequence MoveBack();
    void StartMoveBack();

    // The start-up has bound the drag holder and the test point.
    bool Ready() const { return bStartedUp; }

    // The spoon's bowl touches a picture shown in `area` (the mouth, the food in the dish).
    bool BowlTouches(const SceneObject* area) const;

private:
    Sequence StartUp();
    void StopMixingSound();
    bool bStartedUp = false;
    // The pointer moved since the last frame (the stirring test asks every frame).
    bool pointerMoving = false;
    Vec2 lastPointer;
};

} // namespace game
