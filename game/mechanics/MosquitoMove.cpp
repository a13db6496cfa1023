/*
 * Flies a mosquito along straight lines, with OnFrame and SetTargetPos taking turns: OnFrame moves
 * it from PrevTargetPos to TargetPos, and once timePom passes 1 it starts SetTargetPos to choose
 * the next line. bMove holds this off until StartMosquito has found the limits and placed the
 * mosquito outside them. The mosquitoes share activeSoundsCount, which TryStartBuzz raises and
 * Smack lowers.
 */
#include "game/mechanics/MosquitoMove.h"

#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"

#include <algorithm>

namespace game {

int MosquitoMove::activeSoundsCount = 0;

namespace {
const bool gReset = engine::ResetOnNewRun(MosquitoMove::activeSoundsCount);

// The buzz starts up to this many samples late (at 44,100 a second), so mosquitoes that take
// their slots in the same frame do not buzz in step.
constexpr int kBuzzDelaySamples = 50000;

// Puts the ends in order first, so the two limit objects give a valid range whichever of them has
// the larger coordinate.
float Between(float a, float b) {
    return Random::Range(std::min(a, b), std::max(a, b));
}
} // namespace

void MosquitoMove::Describe(TypeInfo<MosquitoMove>& t) {
    (void)gReset;
    t.Field("speed", &MosquitoMove::speed);
    t.Field("LimitTopLeft", &MosquitoMove::LimitTopLeft);
    t.Field("LimitBottomRight", &MosquitoMove::LimitBottomRight);
    t.Field("mosquitoSound", &MosquitoMove::mosquitoSound);
    t.Method("SetTargetPos", &MosquitoMove::SetTargetPos);
    t.Method("Smack", &MosquitoMove::Smack);
}

void MosquitoMove::OnCreate() {
    bMove = false;
}

void MosquitoMove::OnStart() {
    StartSequence("StartMosquito", StartMosquito());
}

void MosquitoMove::TryStartBuzz() {
    SoundSource* buzz = mosquitoSound.Get();
    if (!buzz || bSoundActive || SoundManager::soundOn != 1 ||
        activeSoundsCount >= maxActiveSounds) {
        return;
    }
    // The slot is taken now, although the buzz may start up to about 1.13 s later (50,000 /
    // 44,100), so mosquitoes starting together cannot overfill the slots.
    ++activeSoundsCount;
    bSoundActive = true;
    buzz->PlayDelayedSamples(Random::RangeExclusive(0, kBuzzDelaySamples));
    buzz->SetPitch(Random::Range(0.95f, 1.5f));
}

Sequence MosquitoMove::StartMosquito() {
    mosquitoSound = Ref<SoundSource>(Object()->GetComponent<SoundSource>());
    TryStartBuzz();
    Object()->SetPosition(kParkedPosition);
    SceneObject* parent = Object()->Parent();
    if (SceneObject* grandparent = parent ? parent->Parent() : nullptr) {
        LimitTopLeft = Ref<SceneObject>(grandparent->Find("TL"));
        LimitBottomRight = Ref<SceneObject>(grandparent->Find("BR"));
    }
    co_await Seconds(0.2f);
    SceneObject* tl = LimitTopLeft.Get();
    SceneObject* br = LimitBottomRight.Get();
    // bMove is still false here, so a mosquito without both limits stays parked.
    if (!tl || !br) {
        Log(Object()->Path() + ": MosquitoMove: no \"TL\" and \"BR\" beside its holder");
        co_return;
    }
    Vec3 topLeft = tl->Position();
    Vec3 bottomRight = br->Position();
    // Either side is equally likely, and the start lies 2 to 3 units outside it.
    float x = Random::Range(0.0f, 2.0f) > 1 ? topLeft.x - Random::Range(2.0f, 3.0f)
                                            : bottomRight.x + Random::Range(2.0f, 3.0f);
    float y = Between(bottomRight.y, topLeft.y);
    Object()->SetPosition({x, y, 0});
    StartSequence("SetTargetPos", SetTargetPos());
    bMove = true;
}

Sequence MosquitoMove::SetTargetPos() {
    co_await EndOfFrame();
    SceneObject* tl = LimitTopLeft.Get();
    SceneObject* br = LimitBottomRight.Get();
    if (!tl || !br) {
        co_return;
    }
    Vec3 topLeft = tl->Position();
    Vec3 bottomRight = br->Position();
    // The new line starts where the mosquito is now, so it does not jump when timePom begins again
    // at 0.
    PrevTargetPos = Object()->Position();
    TargetPos = {Between(bottomRight.x, topLeft.x), Between(bottomRight.y, topLeft.y), 0};
    // A mosquito that was silent (sounds off, or every slot taken) may start buzzing now.
    TryStartBuzz();
}

void MosquitoMove::OnFrame() {
    if (!bMove) {
        return;
    }
    timePom += speed * World().DeltaTime();
    Object()->SetPosition(Lerp(PrevTargetPos, TargetPos, timePom));
    if (timePom > 1) {
        // The speed is a share of the line, not a distance: each later flight takes between about
        // 3.3 and 10 s, however long it is.
        speed = Random::Range(0.1f, 0.3f);
        timePom = 0;
        StartSequence("SetTargetPos", SetTargetPos());
    }
}

void MosquitoMove::Smack() {
    if (bUnisten) {
        return;
    }
    bUnisten = true;
    if (SceneObject* flying = Object()->Child(0)) {
        flying->SetActive(false);
    }
    if (SceneObject* squashed = Object()->Child(1)) {
        squashed->SetActive(true);
    }
    World().SendNamed(GameServices::MainCameraObject(), "NextPhase", std::string("MosquitoHit"));
    // Only a mosquito that holds a slot gives one back; a silent one must leave the shared count
    // alone.
    if (bSoundActive) {
        if (SoundSource* buzz = mosquitoSound.Get()) {
            buzz->Stop();
        }
        bSoundActive = false;
        --activeSoundsCount;
    }
    // It keeps flying its path for its last second.
    World().Destroy(Object(), 1.0f);
}

} // namespace game
