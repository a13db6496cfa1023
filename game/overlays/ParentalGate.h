#pragma once

#include "game/platform/overlay.h"
#include "game/platform/scene.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace game {

// Stands between the game and the world outside it: before an address opens (the store page
// of the rate prompt, any other link), a card asks a grown-up to read four numbers written as
// words ("seven - two - five - one") and tap them in order on a pad of the ten digits, laid out
// in a new order each time. Reading the words is beyond a preschooler; a child tapping at
// random almost never gets four right in a row. A tap on a wrong digit closes the card, and so
// does the close button, a tap beside the card, the back key or 20 seconds without the answer:
// nothing opens then, and the next ask brings a new challenge. While shown, the game gets no
// input.
class ParentalGate : public ScreenOverlay {
public:
    using Opener = std::function<void(const std::string&)>;
    static constexpr int kDigits = 4;
    static constexpr float kTimeLimit = 20;
    // Every picture it draws, for the asset check.
    static constexpr const char* kPictures[] = {"ParentalGate/card", "ParentalGate/key",
                                                "ParentalGate/dot", "HouseAdverts/close"};

    // seed: where the challenges come from (tests and the monkey give one).
    ParentalGate(Opener opener, uint64_t seed);

    void Ask(const std::string& url);
    // The same gate before something of the game's own that only grown-ups may reach (the
    // grown-ups' corner): passed runs once the answer was right, never otherwise.
    void AskThen(const std::string& what, std::function<void()> passed);
    // What opens the address once the answer was right (the system's browser, a new tab).
    void SetOpener(Opener opener) { opener_ = std::move(opener); }
    void Cancel();
    bool IsShown() const { return shown_; }

    // The digits to tap, in order, and the words the card shows for them.
    const std::array<int, kDigits>& Challenge() const { return challenge_; }
    std::string ChallengeWords() const;
    static const char* DigitWord(int digit);
    // How many of the digits were tapped right so far.
    int Entered() const { return entered_; }
    float TimeLeft() const { return kTimeLimit - clock_; }

    bool BlocksInput() const override { return shown_; }
    bool WantsPress(Vec2) const override { return shown_; }
    void OnPointer(PointerSample::Kind kind, Vec2 point) override;
    bool OnBackKey() override;
    void Update(float dt) override;
    void AppendDrawItems(DrawList& list) const override;

    // Layout, in screen pixels.
    Vec2 KeyCentre(int digit) const;
    Vec2 CloseButtonCentre() const;
    bool InCard(Vec2 point) const;
    // The digit of the key under the point, or -1.
    int KeyAt(Vec2 point) const;

private:
    bool InCloseButton(Vec2 point) const;
    Vec2 SlotCentreUi(int slot) const;
    void Tapped(int digit);
    void Close(const char* why);

    Opener opener_;
    RandomStream random_;
    std::string what_;
    std::function<void()> passed_;
    bool shown_ = false;
    std::array<int, kDigits> challenge_{};
    std::array<int, 10> slots_{}; // the digit shown on each key of the pad, row by row
    int entered_ = 0;
    float clock_ = 0;
    int pressedKey_ = -1;
    bool closePressed_ = false;
    bool outsidePressed_ = false;
    SpritePtr card_, key_, dot_, close_;
};

} // namespace game
