/*
 * Turns a tap into a giggle and a fading swing. A click only starts a countdown; each later frame
 * derives the tilt from the time left, and disabling the behaviour ends the swing and takes its
 * tilt off.
 */
#include "game/baby/BabyTap.h"

#include "game/services/SoundManager.h"

#include <cmath>
#include <numbers>

namespace game {

namespace {
// Swings back and forth this many times, fading out.
constexpr float kWiggleSwings = 3.0f;
} // namespace

void BabyTap::Describe(TypeInfo<BabyTap>&) {}

void BabyTap::OnStart() {
    // The press belongs to whatever holds the baby and takes presses itself.
    for (SceneObject* o = Object()->Parent(); o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            const engine::TypeInfoBase* t = c->Type();
            if (t && t->IsBehaviour() && t->PointerHandlers() != 0) {
                SetEnabled(false);
                return;
            }
        }
    }
}

void BabyTap::OnPointerClick(const PointerEvent&) {
    if (SoundManager* s = SoundManager::Instance()) {
        s->StopAndPlay_Sound(s->BabyGiggle.Get());
    }
    wiggleLeft_ = kWiggleSeconds;
}

void BabyTap::OnFrame() {
    if (wiggleLeft_ <= 0) {
        return;
    }
    // Clamping at zero makes the last step apply a tilt of exactly 0. At 0.05 s into the 0.6 s the
    // sine peaks while the fade is 11/12, which gives 5.5 degrees.
    wiggleLeft_ = std::max(0.0f, wiggleLeft_ - World().DeltaTime());
    float done = 1 - wiggleLeft_ / kWiggleSeconds;
    float fade = wiggleLeft_ / kWiggleSeconds;
    ApplyTilt(kWiggleDegrees * fade *
              std::sin(done * kWiggleSwings * 2 * std::numbers::pi_v<float>));
}

void BabyTap::OnEnabledChanged() {
    if (!IsEnabled()) {
        wiggleLeft_ = 0;
        ApplyTilt(0);
    }
}

void BabyTap::ApplyTilt(float degrees) {
    SceneObject* o = Object();
    // Taking off the previous tilt first keeps any rotation set elsewhere.
    o->SetLocalRotation(o->LocalRotation() - applied_ + degrees);
    applied_ = degrees;
}

} // namespace game
