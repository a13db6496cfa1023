#pragma once

#include "game/platform/overlay.h"
#include "game/platform/scene.h"

namespace game {

// The game is played with the screen held sideways. On a screen taller than it is wide this
// covers everything with a picture of a phone turning round (no words: the players cannot
// read), takes every press and the back key, and holds the runtime: the game's clocks and
// sounds stand still behind it until the screen is turned, then carry on where they were.
class TurnMeScreen : public ScreenOverlay {
public:
    explicit TurnMeScreen(Runtime& runtime);
    ~TurnMeScreen() override;
    TurnMeScreen(const TurnMeScreen&) = delete;
    TurnMeScreen& operator=(const TurnMeScreen&) = delete;

    // Taller than wide.
    bool Shown() const { return Screen().y > Screen().x; }

    bool BlocksInput() const override { return Shown(); }
    bool WantsPress(Vec2) const override { return Shown(); }
    void OnPointer(PointerSample::Kind, Vec2) override {}
    bool OnBackKey() override { return Shown(); }
    void Update(float dt) override;
    void AppendDrawItems(DrawList& list) const override;

    static constexpr const char* kPictures[] = {"TurnMe/phone", "TurnMe/arrow"};
    // One turn of the picture: upright, a quarter turn, a rest, back again.
    static constexpr float kCycleSeconds = 2.4f;

private:
    Runtime& runtime_;
    float clock_ = 0;
    SpritePtr phone_, arrow_;
};

} // namespace game
