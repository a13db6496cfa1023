/*
 * Shows a card that lets an action through only after the right digits are tapped. An ask draws a
 * challenge and stores the action; pointer events then go through the hit tests to Tapped, which
 * counts right digits and runs the action after the last one. The other ways to close the card end
 * in Cancel, which drops the action unrun. Hit tests take screen pixels while the layout is in UI
 * units, so Scale converts between the two.
 */
#include "game/overlays/ParentalGate.h"

#include <cmath>

namespace game {

namespace {
// Layout in UI units, from the centre of the screen (y down).
constexpr Vec2 kCardSize{1120, 780};
constexpr float kKey = 150;     // a key's side: a grown-up's finger finds it at once
constexpr float kKeyStep = 180; // key centre to key centre
constexpr float kRowsY[2] = {-10, 170};
constexpr float kPromptY = -300, kWordsY = -215, kDotsY = -130, kTimeY = 320;
constexpr float kCloseDiameter = 120;
constexpr Color kDim{0.10f, 0.12f, 0.20f, 0.6f};
constexpr Color kInk{0.30f, 0.24f, 0.36f, 1};
constexpr const char* kWords[10] = {"zero", "one", "two",   "three", "four",
                                    "five", "six", "seven", "eight", "nine"};

} // namespace

ParentalGate::ParentalGate(Opener opener, uint64_t seed)
    : opener_(std::move(opener)), random_(seed) {}

// Gives an empty word for a number outside 0 to 9 rather than reading past the table.
const char* ParentalGate::DigitWord(int digit) {
    return digit >= 0 && digit <= 9 ? kWords[digit] : "";
}

std::string ParentalGate::ChallengeWords() const {
    std::string words;
    for (int i = 0; i < kDigits; ++i) {
        words += (i ? " - " : "") + std::string(DigitWord(challenge_[i]));
    }
    return words;
}

// The action keeps its own copy of the address but looks up the opener only when it runs, so a
// SetOpener made while the card is up still takes effect.
void ParentalGate::Ask(const std::string& url) {
    AskThen(url, [this, url] {
        if (opener_) {
            opener_(url);
        }
    });
}

// Asking again while the card is up replaces the pending action without running it, and starts the
// count and the clock anew.
void ParentalGate::AskThen(const std::string& what, std::function<void()> passed) {
    if (!card_) {
        card_ = OverlaySprite("ParentalGate/card");
        key_ = OverlaySprite("ParentalGate/key");
        dot_ = OverlaySprite("ParentalGate/dot");
        close_ = OverlaySprite("HouseAdverts/close");
    }
    // A new challenge every time: digits without repeats (easier to read and to tap), and the
    // pad in a new order (Fisher-Yates).
    std::array<int, 10> pool{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 9; i > 0; --i) {
        std::swap(pool[i], pool[random_.RangeExclusive(0, i + 1)]);
    }
    // The pool holds each digit once, so its first four places cannot repeat.
    for (int i = 0; i < kDigits; ++i) {
        challenge_[i] = pool[i];
    }
    slots_ = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 9; i > 0; --i) {
        std::swap(slots_[i], slots_[random_.RangeExclusive(0, i + 1)]);
    }
    what_ = what;
    passed_ = std::move(passed);
    shown_ = true;
    entered_ = 0;
    clock_ = 0;
    pressedKey_ = -1;
    closePressed_ = outsidePressed_ = false;
}

void ParentalGate::Cancel() {
    shown_ = false;
    entered_ = 0;
    pressedKey_ = -1;
    closePressed_ = outsidePressed_ = false;
    what_.clear();
    passed_ = nullptr;
}

void ParentalGate::Close(const char* why) {
    Log(std::string("Grown-ups' gate closed: ") + why);
    Cancel();
}

// Slots run five to a row from the top left: slot 7 is row 1, column 2, so it sits at {0, 170}
// from the centre.
Vec2 ParentalGate::SlotCentreUi(int slot) const {
    Vec2 c = UiScreen() * 0.5f;
    int row = slot / 5, column = slot % 5;
    return c + Vec2{(static_cast<float>(column) - 2) * kKeyStep, kRowsY[row]};
}

Vec2 ParentalGate::KeyCentre(int digit) const {
    for (int slot = 0; slot < 10; ++slot) {
        if (slots_[slot] == digit) {
            return SlotCentreUi(slot) * Scale();
        }
    }
    return {-1, -1};
}

// Keys are 150 units wide but 180 apart, so a touch in the 30-unit gaps finds no key.
int ParentalGate::KeyAt(Vec2 point) const {
    Vec2 p = ToUi(point);
    for (int slot = 0; slot < 10; ++slot) {
        Vec2 d = p - SlotCentreUi(slot);
        if (std::abs(d.x) <= kKey * 0.5f && std::abs(d.y) <= kKey * 0.5f) {
            return slots_[slot];
        }
    }
    return -1;
}

Vec2 ParentalGate::CloseButtonCentre() const {
    Vec2 c = Screen() * 0.5f;
    return c + Vec2{kCardSize.x * 0.5f - 60, -kCardSize.y * 0.5f + 60} * Scale();
}

bool ParentalGate::InCard(Vec2 point) const {
    Vec2 d = point - Screen() * 0.5f;
    Vec2 h = kCardSize * (0.5f * Scale());
    return std::abs(d.x) <= h.x && std::abs(d.y) <= h.y;
}

// The touch radius is 0.6 of the diameter, 72 units against the drawn 60, so a near miss still
// counts.
bool ParentalGate::InCloseButton(Vec2 point) const {
    return (point - CloseButtonCentre()).Length() <= kCloseDiameter * 0.6f * Scale();
}

void ParentalGate::Tapped(int digit) {
    if (digit != challenge_[entered_]) {
        Close("a wrong answer");
        return;
    }
    if (++entered_ < kDigits) {
        return;
    }
    // Cancel clears what_ and passed_, so both are taken out first. The gate is already closed
    // when the action runs, so the action may ask again without its new challenge being wiped.
    std::string what = what_;
    auto passed = std::move(passed_);
    Cancel();
    Log("Grown-ups' gate passed: " + what);
    if (passed) {
        passed();
    }
}

void ParentalGate::OnPointer(PointerSample::Kind kind, Vec2 point) {
    if (!shown_) {
        return;
    }
    switch (kind) {
    case PointerSample::Kind::Down:
        closePressed_ = InCloseButton(point);
        pressedKey_ = closePressed_ ? -1 : KeyAt(point);
        // The touch circle of the close button reaches 12 units past the card's edges, so one
        // press can set both this and closePressed_; the Up case tests the close button first.
        outsidePressed_ = !InCard(point);
        break;
    case PointerSample::Kind::Move:
        break;
    case PointerSample::Kind::Up: {
        // A key counts when the finger lifts on the key it pressed; sliding off lets it go.
        int key = pressedKey_;
        bool close = closePressed_ && InCloseButton(point);
        bool outside = outsidePressed_ && !InCard(point);
        pressedKey_ = -1;
        closePressed_ = outsidePressed_ = false;
        if (close) {
            Close("the close button");
        } else if (outside) {
            Close("a tap beside the card");
        } else if (key >= 0 && KeyAt(point) == key) {
            Tapped(key);
        }
        break;
    }
    case PointerSample::Kind::Cancel:
        pressedKey_ = -1;
        closePressed_ = outsidePressed_ = false;
        break;
    }
}

// Hidden, the gate leaves the key unclaimed.
bool ParentalGate::OnBackKey() {
    if (!shown_) {
        return false;
    }
    Close("the back key");
    return true;
}

void ParentalGate::Update(float dt) {
    if (!shown_) {
        return;
    }
    clock_ += dt;
    // The small margin keeps rounding in the summed steps from holding the card open one update
    // longer.
    if (clock_ + 1e-4f >= kTimeLimit) {
        Close("no answer in time");
    }
}

void ParentalGate::AppendDrawItems(DrawList& list) const {
    if (!shown_) {
        return;
    }
    Vec2 ui = UiScreen(), c = ui * 0.5f;
    float s = Scale();
    AddRect(list, c, ui, kDim);
    AddPicture(list, card_, c, kCardSize, {1, 1, 1, 1});
    AddText(list, "For grown-ups: tap these numbers in order", c + Vec2{0, kPromptY},
            {kCardSize.x - 260, 70}, 40, {0.45f, 0.40f, 0.50f, 1});
    AddText(list, ChallengeWords(), c + Vec2{0, kWordsY}, {kCardSize.x - 80, 100}, 68, kInk);
    // One dot per digit: filled as the answer grows.
    for (int i = 0; i < kDigits; ++i) {
        // Centres the row: with four dots the offsets are -84, -28, 28 and 84.
        Vec2 at = c + Vec2{(static_cast<float>(i) - (kDigits - 1) * 0.5f) * 56, kDotsY};
        AddPicture(list, dot_, at, {36, 36}).color =
            i < entered_ ? Color{0.45f, 0.75f, 0.45f, 1} : Color{0.85f, 0.82f, 0.86f, 1};
    }
    for (int slot = 0; slot < 10; ++slot) {
        bool pressed = slots_[slot] == pressedKey_;
        Vec2 at = SlotCentreUi(slot);
        AddPicture(list, key_, at, Vec2{kKey, kKey} * (pressed ? 0.92f : 1.0f));
        AddText(list, std::to_string(slots_[slot]), at, {kKey, kKey}, 84, kInk);
    }
    // The time left, as a bar that shrinks from both ends.
    float left = std::max(0.0f, TimeLeft() / kTimeLimit);
    // With 10 of the 20 seconds left, the bar is 860 * 0.5 = 430 units wide.
    AddRect(list, c + Vec2{0, kTimeY}, {860 * left, 14}, {0.98f, 0.72f, 0.45f, 1});
    // CloseButtonCentre answers in screen pixels, so it is divided by the scale to get back to UI
    // units.
    AddPicture(list, close_, CloseButtonCentre() / s, {kCloseDiameter, kCloseDiameter},
               {0.70f, 0.70f, 0.75f, 1});
}

} // namespace game
