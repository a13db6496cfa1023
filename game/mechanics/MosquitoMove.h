#pragma once

#include "game/platform/scene.h"
#include "game/platform/sound.h"

namespace game {

// One mosquito of the swatting minigame. It waits out of sight, flies in from the left or the
// right edge of its flight rectangle (the children "TL" and "BR" of its grandparent), then
// wanders inside it from one random point to the next, buzzing with its own pitch while one of
// the few buzz slots is free. A strike of the swatter squashes it: the squashed picture shows,
// the minigame hears "MosquitoHit" and the mosquito is gone a second later.
//
// Its object carries its buzz (a sound source) and a 2D collider on "Tool1Interact"; child 0 is
// the flying picture and child 1 the squashed one.
class MosquitoMove : public Behaviour {
public:
    // Fraction of the current flight covered per second: the first flight, from outside the
    // rectangle, takes 2 s; later ones are slower.
    float speed = 0.5f;
    Ref<SceneObject> LimitTopLeft;
    Ref<SceneObject> LimitBottomRight;
    Vec3 PrevTargetPos;
    Vec3 TargetPos;
    float timePom = 0;
    bool bMove = false;
    // Squashed; a mosquito is squashed once.
    bool bUnisten = false;
    Ref<SoundSource> mosquitoSound;
    // This mosquito's buzz holds one of the buzz slots.
    bool bSoundActive = false;
    int maxActiveSounds = 4;

    // Buzz slots in use by all mosquitoes. Only squashing frees one, so the minigame sets it back
    // to 0 when its scene is created.
    static int activeSoundsCount;

    // Where a mosquito waits until it flies in: far outside every view.
    static constexpr Vec3 kParkedPosition{2000, 2000, 2000};

    static void Describe(TypeInfo<MosquitoMove>& t);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    Sequence StartMosquito();
    Sequence SetTargetPos();
    void Smack();

private:
    // Takes a buzz slot and starts the buzz after a random delay, when sounds are on, this
    // mosquito has none yet and one is free.
    void TryStartBuzz();
};

} // namespace game
