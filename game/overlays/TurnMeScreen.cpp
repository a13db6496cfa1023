#include "game/overlays/TurnMeScreen.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr Color kBackdrop{1.0f, 0.96f, 0.88f, 1.0f};
constexpr Vec2 kPhoneSize{300, 520};
constexpr Vec2 kArrowSize{640, 640};

// 0 upright, 1 turned a quarter to the right, easing in and out.
float TurnAt(float t) {
    float u = std::fmod(t, TurnMeScreen::kCycleSeconds) / TurnMeScreen::kCycleSeconds;
    float k = u < 0.15f   ? 0
              : u < 0.45f ? (u - 0.15f) / 0.3f
              : u < 0.85f ? 1
                          : 1 - (u - 0.85f) / 0.15f;
    return k * k * (3 - 2 * k);
}
} // namespace

TurnMeScreen::TurnMeScreen(Runtime& runtime)
    : runtime_(runtime), phone_(OverlaySprite("TurnMe/phone")),
      arrow_(OverlaySprite("TurnMe/arrow")) {}

TurnMeScreen::~TurnMeScreen() {
    runtime_.SetHeld(false);
}

void TurnMeScreen::Update(float dt) {
    runtime_.SetHeld(Shown());
    clock_ = Shown() ? clock_ + dt : 0;
}

void TurnMeScreen::AppendDrawItems(DrawList& list) const {
    if (!Shown()) {
        return;
    }
    Vec2 ui = UiScreen();
    AddRect(list, ui * 0.5f, ui, kBackdrop);
    Vec2 centre = ui * 0.5f;
    // Fits a narrow screen: the arrow is the widest part.
    float fit = std::min(1.0f, (ui.x - 40) / kArrowSize.x);
    AddPicture(list, arrow_, {centre.x, centre.y - 80 * fit}, kArrowSize * fit);
    DrawItem& phone = AddPicture(list, phone_, {centre.x, centre.y + 60 * fit}, kPhoneSize * fit);
    // Turned about its centre, clockwise on the screen (y down).
    float angle = TurnAt(clock_) * 1.5707964f;
    float c = std::cos(angle), s = std::sin(angle);
    Vec2 mid = (phone.corners[0] + phone.corners[2]) * 0.5f;
    for (Vec2& p : phone.corners) {
        Vec2 d = p - mid;
        p = {mid.x + d.x * c - d.y * s, mid.y + d.x * s + d.y * c};
    }
}

} // namespace game
