#pragma once

#include "game/platform/animation.h"
#include "game/platform/scene.h"

namespace game {

// Put beside an animator whose clips raise events meant for someone else: each event method
// forwards to its receiver (a parent, the main camera, the transition controller, the sound
// service).
class AnimationEvents : public Behaviour {
public:
    Ref<Animator> anim;

    static void Describe(TypeInfo<AnimationEvents>& t);

    void AnimEventHideSceneAnimStarted();
    void AnimEventShowSceneAnimFinished();
    void ShampooBottleDrop();
    void ShampooBottleMoveBack();
    void BathTubgPlugMoveBack();
    void CleaningAnimationFinished();
    void StartParticles();
    void MosquitoAnimEnd();
    void AnimSmackEnd();
    void AnimCerealChangeSprite1();
    void AnimCerealChangeSprite2();
    void AnimFruitsBowlChangeSprite();
    void AnimLiquidIn();
    void AnimLiquidStop();
    void AnimCerealIn();
    void AnimCerealStop();
    void AnimBlenderOn();
    void AnimBlenderOff();
    void AnimTissueCleanEnd();

private:
    void ToParent(const char* method, Receiver receiver);
    void ToMainCamera(const char* method, const Arg& arg);
};

} // namespace game
