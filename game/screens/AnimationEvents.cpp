/*
 * Turns events raised by animation clips into calls on whoever handles them. Describe binds each
 * handler to the name a clip uses; the handler then plays or stops a sound, sends a named call to
 * the parent, the main camera or a fixed menu object, or acts on a component directly.
 * SoundManager and LevelTransition are looked up anew on each event, and a null result skips that
 * step. The pour and blender sounds come as start and stop pairs that share one source.
 */
#include "game/screens/AnimationEvents.h"

#include "game/platform/input.h"
#include "game/platform/particles.h"
#include "game/screens/LevelTransition.h"
#include "game/services/SoundManager.h"

namespace game {

// Clips find these methods by the strings, so a changed string cuts off the clips that use it.
// Spellings such as "BathTubgPlugMoveBack" have to stay as they are.
void AnimationEvents::Describe(TypeInfo<AnimationEvents>& t) {
    t.Field("anim", &AnimationEvents::anim);
    t.Method("AnimEventHideSceneAnimStarted", &AnimationEvents::AnimEventHideSceneAnimStarted);
    t.Method("AnimEventShowSceneAnimFinished", &AnimationEvents::AnimEventShowSceneAnimFinished);
    t.Method("ShampooBottleDrop", &AnimationEvents::ShampooBottleDrop);
    t.Method("ShampooBottleMoveBack", &AnimationEvents::ShampooBottleMoveBack);
    t.Method("BathTubgPlugMoveBack", &AnimationEvents::BathTubgPlugMoveBack);
    t.Method("CleaningAnimationFinished", &AnimationEvents::CleaningAnimationFinished);
    t.Method("StartParticles", &AnimationEvents::StartParticles);
    t.Method("MosquitoAnimEnd", &AnimationEvents::MosquitoAnimEnd);
    t.Method("AnimSmackEnd", &AnimationEvents::AnimSmackEnd);
    t.Method("AnimCerealChangeSprite1", &AnimationEvents::AnimCerealChangeSprite1);
    t.Method("AnimCerealChangeSprite2", &AnimationEvents::AnimCerealChangeSprite2);
    t.Method("AnimFruitsBowlChangeSprite", &AnimationEvents::AnimFruitsBowlChangeSprite);
    t.Method("AnimLiquidIn", &AnimationEvents::AnimLiquidIn);
    t.Method("AnimLiquidStop", &AnimationEvents::AnimLiquidStop);
    t.Method("AnimCerealIn", &AnimationEvents::AnimCerealIn);
    t.Method("AnimCerealStop", &AnimationEvents::AnimCerealStop);
    t.Method("AnimBlenderOn", &AnimationEvents::AnimBlenderOn);
    t.Method("AnimBlenderOff", &AnimationEvents::AnimBlenderOff);
    t.Method("AnimTissueCleanEnd", &AnimationEvents::AnimTissueCleanEnd);
}

// The receiver argument tells SendNamed whether a handler on the parent is required or optional.
void AnimationEvents::ToParent(const char* method, Receiver receiver) {
    World().SendNamed(Object()->Parent(), method, {}, receiver);
}

// The call goes to the camera's own object; with no main camera the event is dropped.
void AnimationEvents::ToMainCamera(const char* method, const Arg& arg) {
    if (Camera* cam = Camera::Main()) {
        World().SendNamed(cam->Object(), method, arg);
    }
}

void AnimationEvents::AnimEventHideSceneAnimStarted() {
    if (LevelTransition* t = LevelTransition::Instance()) {
        t->AnimEventHideSceneAnimStarted();
    }
}

void AnimationEvents::AnimEventShowSceneAnimFinished() {
    if (LevelTransition* t = LevelTransition::Instance()) {
        t->AnimEventShowSceneAnimFinished();
    }
}

void AnimationEvents::ShampooBottleDrop() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->Play_Sound(s->CreamTube.Get());
    }
    ToParent("ShampooBottleDrop", Receiver::Required);
}

void AnimationEvents::ShampooBottleMoveBack() {
    ToParent("ShampooBottleMoveBack", Receiver::Required);
}

void AnimationEvents::BathTubgPlugMoveBack() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->Play_Sound(s->BathtubPlug.Get());
    }
    ToParent("BathTubgPlugMoveBack", Receiver::Required);
}

// Optional, unlike the other calls to the parent: a parent without this method is acceptable.
void AnimationEvents::CleaningAnimationFinished() {
    ToParent("CleaningAnimationFinished", Receiver::Optional);
}

void AnimationEvents::StartParticles() {
    if (ParticleSystem* p = Object()->GetComponentInChildren<ParticleSystem>()) {
        p->Play();
    }
}

// Picks the next movement at random, 1 to 6 inclusive. If the anim field is unset, the animator is
// taken from this object and kept for later events.
void AnimationEvents::MosquitoAnimEnd() {
    if (!anim) {
        anim = Ref<Animator>(Object()->GetComponent<Animator>());
    }
    if (Animator* a = anim.Get()) {
        a->SetInteger("moveAnimNo", Random::RangeInclusive(1, 6));
    }
}

void AnimationEvents::AnimSmackEnd() {
    ToParent("AnimSmackEnd", Receiver::Required);
}

// Both cereal events share one camera method; the argument, 1 or 2, tells them apart.
void AnimationEvents::AnimCerealChangeSprite1() {
    ToMainCamera("ChangeSpriteCereal", Arg(1));
}
void AnimationEvents::AnimCerealChangeSprite2() {
    ToMainCamera("ChangeSpriteCereal", Arg(2));
}
void AnimationEvents::AnimFruitsBowlChangeSprite() {
    ToMainCamera("ChangeSpriteFruitsBowl", {});
}

namespace {
// Expects a non-null s, which the callers have checked; a null sound is skipped.
void RegisterForExit(SoundManager* s, SoundSource* sound) {
    if (sound) {
        s->listStopSoundOnExit.push_back(Ref<SoundSource>(sound));
    }
}
} // namespace

// The pour sounds are registered to stop when the scene is left, like the blender, so that a
// pour started just before Home does not play on over the next screen.
void AnimationEvents::AnimLiquidIn() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->Play_Sound(s->Liquid.Get());
        RegisterForExit(s, s->Liquid.Get());
    }
}

void AnimationEvents::AnimLiquidStop() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->Stop_Sound(s->Liquid.Get());
    }
}

void AnimationEvents::AnimCerealIn() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->Play_Sound(s->Cereal.Get());
        RegisterForExit(s, s->Cereal.Get());
    }
}

void AnimationEvents::AnimCerealStop() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->Stop_Sound(s->Cereal.Get());
    }
}

void AnimationEvents::AnimBlenderOn() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->Play_Sound(s->Blender.Get());
        RegisterForExit(s, s->Blender.Get());
    }
}

void AnimationEvents::AnimBlenderOff() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->Stop_Sound(s->Blender.Get());
    }
}

// The prefix test matches "Minigame 5A" and "Minigame 5B" alike, and there the event does nothing.
// Elsewhere the tissue box is found by its path, so renaming or moving it in the hierarchy breaks
// this call.
void AnimationEvents::AnimTissueCleanEnd() {
    if (World().SceneName().rfind("Minigame 5", 0) == 0) {
        return;
    }
    World().SendNamed(World().Find("RightMenu/ButtonsHolder/TissueBox"), "HideTissue", {},
                      Receiver::Required);
}

} // namespace game
