#pragma once

#include "game/platform/input.h"
#include "game/platform/scene.h"

namespace game {

// A tap on the baby: a giggle and a short wiggle. Where something around the baby already
// takes the press (the selection screen's button, the cradle that a tap rocks), it stays out
// of the way and leaves the press to that.
class BabyTap : public Behaviour {
public:
    // How far the baby tips each way, in degrees, and how long the wiggle lasts.
    static constexpr float kWiggleDegrees = 6.0f;
    static constexpr float kWiggleSeconds = 0.6f;

    static void Describe(TypeInfo<BabyTap>& t);
    void OnStart() override;
    void OnFrame() override;
    void OnEnabledChanged() override;
    void OnPointerClick(const PointerEvent& e) override;

    bool Wiggling() const { return wiggleLeft_ > 0; }

private:
    // Turns the picture by the wiggle's tilt on top of whatever else turns it.
    void ApplyTilt(float degrees);

    float wiggleLeft_ = 0;
    float applied_ = 0;
};

} // namespace game
