#pragma once

#include "game/platform/overlay.h"

#include <functional>
#include <string>

namespace game {

// Stands between the game and the world outside it: before an address opens (the store page
// of the rate prompt), a small card asks for a button to be held down for three seconds, which
// a grown-up does on purpose and a toddler rarely does by chance. Letting go early starts
// again; the small close button or a tap beside the card gives up, and nothing opens. While
// shown, the game gets no input.
class ParentalGate : public ScreenOverlay {
public:
    using Opener = std::function<void(const std::string&)>;
    explicit ParentalGate(Opener opener) : opener_(std::move(opener)) {}

    static constexpr float kHoldSeconds = 3.0f;
    // Every picture it draws, for the asset check.
    static constexpr const char* kPictures[] = {"ParentalGate/card", "ParentalGate/hold",
                                                "ParentalGate/ring", "HouseAdverts/close"};

    void Ask(const std::string& url);
    // What opens the address once the button was held (the system's browser or store).
    void SetOpener(Opener opener) { opener_ = std::move(opener); }
    void Cancel();
    bool IsShown() const { return shown_; }
    float Progress() const { return held_ / kHoldSeconds; }

    bool BlocksInput() const override { return shown_; }
    bool WantsPress(Vec2) const override { return shown_; }
    void OnPointer(PointerSample::Kind kind, Vec2 point) override;
    bool OnBackKey() override;
    void Update(float dt) override;
    void AppendDrawItems(DrawList& list) const override;

    // Layout, in screen pixels.
    Vec2 HoldButtonCentre() const;
    Vec2 CloseButtonCentre() const;
    bool InCard(Vec2 point) const;

private:
    bool InHoldButton(Vec2 point) const;
    bool InCloseButton(Vec2 point) const;

    Opener opener_;
    std::string url_;
    bool shown_ = false;
    bool holding_ = false;
    bool closePressed_ = false;
    bool outsidePressed_ = false;
    float held_ = 0;
    SpritePtr card_, hold_, ring_, close_;
};

} // namespace game
