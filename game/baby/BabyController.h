#pragma once

#include "game/platform/animation.h"
#include "game/platform/scene.h"
#include "game/platform/ui.h"

#include <vector>

namespace game {

class SetBabyAtlas;

// The baby's moods: turns cry, smile, eat and sleep requests into settings of the baby's
// animator, keeps a crying baby crying on its own, and plays its chewing and crying sounds.
class BabyController : public Behaviour {
public:
    // Problem overlays that the selection screen makes active (never inactive).
    std::vector<Ref<SceneObject>> RedSpots;
    Ref<SceneObject> Poop;
    Ref<SceneObject> DirtCltohes;
    Ref<Image> Clothes;
    Ref<SceneObject> CleanWithTissue;

    // Bound at run time: the animator and the appearance behaviour of this object.
    Ref<Animator> anim;
    Ref<SetBabyAtlas> atlas;

    static void Describe(TypeInfo<BabyController>& t);
    void OnStart() override;

    // The selection screen: dress the baby for a minigame and show its starting mood.
    void SelectMinigame_SetBaby(int baby, int minigame);

    void BabyIdle();
    void BabyCryingIdle();
    void BabyCryOpenMouth();
    void BabySmile();
    void BabySleepy();
    void BabySleepy2();
    void BabySleeping();
    void BabyBath();
    void BabyWaitToEat();
    void BabyEat();
    void BabyWaitToBrushTeeth();
    void BabyBrushTeeth(bool bBrushingTeeth);
    // Raised by the end of every happy and crying idle clip: pick the next variant.
    void AnimHappyCompleted();
    void AnimCryingCompleted();

private:
    // The animator, bound on first use as well, so that a screen may set a mood in a start
    // sequence that runs before this behaviour's own scene start.
    Animator* Anim();
    // The drowsy, asleep and bath moods share their settings and differ in the state played.
    void CalmState(const char* state);
    void SetSpeed(float min, float max);
};

} // namespace game
