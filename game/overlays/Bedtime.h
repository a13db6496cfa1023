#pragma once

#include "game/platform/overlay.h"
#include "game/platform/scene.h"

namespace game {

// The play-time limit a grown-up sets in the grown-ups' corner (off, 10, 20 or 30 minutes of
// play in this run). When it is reached the game ends gently: a night sky comes over the
// screen, the baby falls asleep to the lullaby, the scene below stands still, and only the
// Home button on the night sky works (it takes the game to the home screen, where the baby
// sleeps on) until the game is started again. The limit is stored with the preferences.
class Bedtime : public ScreenOverlay {
public:
    explicit Bedtime(Runtime& runtime);

    static constexpr const char* kLimitKey = "PlayTimeLimit"; // minutes, 0 for no limit
    static constexpr int kLimits[] = {0, 10, 20, 30};
    static constexpr const char* kPictures[] = {"Bedtime/night", "Bedtime/home"};
    static int Limit();
    static void SetLimit(int minutes);

    // Seconds of play in this run (the overlays' clock: time in the background does not count).
    float PlayedSeconds() const { return played_; }
    bool Asleep() const { return asleep_; }
    Vec2 HomeButtonCentre() const; // screen pixels

    bool BlocksInput() const override { return asleep_; }
    bool WantsPress(Vec2) const override { return asleep_; }
    void OnPointer(PointerSample::Kind kind, Vec2 point) override;
    bool OnBackKey() override { return asleep_; }
    void Update(float dt) override;
    void AppendDrawItems(DrawList& list) const override;

private:
    void FallAsleep();
    bool InHomeButton(Vec2 point) const;

    Runtime& runtime_;
    float played_ = 0;
    float asleepFor_ = 0;
    bool asleep_ = false;
    bool homePressed_ = false;
    SpritePtr night_, home_;
};

} // namespace game
