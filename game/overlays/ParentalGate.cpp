#include "game/overlays/ParentalGate.h"

#include <cmath>

namespace game {

namespace {
constexpr Vec2 kCardSize{720, 520};
constexpr float kHoldDiameter = 260;
constexpr float kRingDiameter = 330;
constexpr float kCloseDiameter = 120;
constexpr Color kDim{0.10f, 0.12f, 0.20f, 0.6f};
} // namespace

void ParentalGate::Ask(const std::string& url) {
    if (!card_) {
        card_ = OverlaySprite("ParentalGate/card");
        hold_ = OverlaySprite("ParentalGate/hold");
        ring_ = OverlaySprite("ParentalGate/ring");
        close_ = OverlaySprite("HouseAdverts/close");
    }
    url_ = url;
    shown_ = true;
    holding_ = closePressed_ = outsidePressed_ = false;
    held_ = 0;
}

void ParentalGate::Cancel() {
    shown_ = false;
    holding_ = false;
    held_ = 0;
    url_.clear();
}

Vec2 ParentalGate::HoldButtonCentre() const {
    return Screen() * 0.5f + Vec2{0, 30 * Scale()};
}

Vec2 ParentalGate::CloseButtonCentre() const {
    Vec2 c = Screen() * 0.5f;
    return c + Vec2{kCardSize.x * 0.5f - 50, -kCardSize.y * 0.5f + 50} * Scale();
}

bool ParentalGate::InCard(Vec2 point) const {
    Vec2 d = point - Screen() * 0.5f;
    Vec2 h = kCardSize * (0.5f * Scale());
    return std::abs(d.x) <= h.x && std::abs(d.y) <= h.y;
}

bool ParentalGate::InHoldButton(Vec2 point) const {
    return (point - HoldButtonCentre()).Length() <= kHoldDiameter * 0.5f * Scale();
}

bool ParentalGate::InCloseButton(Vec2 point) const {
    return (point - CloseButtonCentre()).Length() <= kCloseDiameter * 0.6f * Scale();
}

void ParentalGate::OnPointer(PointerSample::Kind kind, Vec2 point) {
    if (!shown_) {
        return;
    }
    switch (kind) {
    case PointerSample::Kind::Down:
        holding_ = InHoldButton(point);
        closePressed_ = InCloseButton(point);
        outsidePressed_ = !InCard(point);
        held_ = 0;
        break;
    case PointerSample::Kind::Move:
        // Sliding off the button lets go of it.
        if (holding_ && !InHoldButton(point)) {
            holding_ = false;
            held_ = 0;
        }
        break;
    case PointerSample::Kind::Up: {
        bool cancel =
            (closePressed_ && InCloseButton(point)) || (outsidePressed_ && !InCard(point));
        holding_ = closePressed_ = outsidePressed_ = false;
        held_ = 0;
        if (cancel) {
            Cancel();
        }
        break;
    }
    case PointerSample::Kind::Cancel:
        holding_ = closePressed_ = outsidePressed_ = false;
        held_ = 0;
        break;
    }
}

bool ParentalGate::OnBackKey() {
    if (!shown_) {
        return false;
    }
    Cancel();
    return true;
}

void ParentalGate::Update(float dt) {
    if (!shown_ || !holding_) {
        return;
    }
    held_ += dt;
    if (held_ + 1e-4f >= kHoldSeconds) {
        std::string url = url_;
        Cancel();
        if (opener_) {
            opener_(url);
        }
    }
}

void ParentalGate::AppendDrawItems(DrawList& list) const {
    if (!shown_) {
        return;
    }
    Vec2 ui = UiScreen();
    float s = Scale();
    AddRect(list, ui * 0.5f, ui, kDim);
    AddPicture(list, card_, ui * 0.5f, kCardSize, {0.99f, 0.96f, 0.90f, 1});
    Vec2 hold = HoldButtonCentre() / s;
    // The ring fills clockwise from the top while the button is held.
    // The ring picture is white: it takes the colour it is drawn with.
    AddPicture(list, ring_, hold, {kRingDiameter, kRingDiameter}).color = {0.80f, 0.80f, 0.82f, 1};
    DrawItem& fill = AddPicture(list, ring_, hold, {kRingDiameter, kRingDiameter});
    fill.color = {0.45f, 0.80f, 0.45f, 1};
    fill.fill = FillMethod::Radial360;
    fill.fillOrigin = 2;
    fill.fillClockwise = true;
    fill.fillAmount = Progress();
    float press = holding_ ? 0.92f : 1.0f;
    AddPicture(list, hold_, hold, Vec2{kHoldDiameter, kHoldDiameter} * press,
               {0.40f, 0.65f, 0.95f, 1});
    AddPicture(list, close_, CloseButtonCentre() / s, {kCloseDiameter, kCloseDiameter},
               {0.70f, 0.70f, 0.75f, 1});
}

} // namespace game
