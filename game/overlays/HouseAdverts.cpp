/*
 * Shows two kinds of in-game card: a banner ribbon along an edge of the screen and a full-screen
 * interstitial that closes by itself, by a tap or by the back key. ShowInterstitial collects
 * callbacks in onClosed_, and all ways of closing go through CloseInterstitial, which runs them.
 * Update advances clock_, which times the card, the pause between cards and the banner's
 * animation, so none of these move unless it is called. Layout is worked out in UI units and
 * scaled to pixels for pointer tests.
 */
#include "game/overlays/HouseAdverts.h"

#include "game/platform/scene.h"

#include <cmath>

namespace game {

namespace {
constexpr Vec2 kCardSize{1240, 800};
constexpr Color kDim{0.10f, 0.12f, 0.20f, 0.55f};
} // namespace

HouseAdverts::HouseAdverts()
    : ribbon_(OverlaySprite("HouseAdverts/ribbon")), sun_(OverlaySprite("HouseAdverts/sun")),
      star_(OverlaySprite("HouseAdverts/star")), card_(OverlaySprite("HouseAdverts/card")),
      close_(OverlaySprite("HouseAdverts/close")) {}

void HouseAdverts::ShowInterstitial(std::function<void()> onClosed) {
    if (interstitialShown_) {
        onClosed_.push_back(std::move(onClosed)); // closes with the card already shown
        return;
    }
    // The pause counts from when the last card appeared, not from when it closed, and everShown_
    // lets the first one through at any clock value. A skipped request still runs its callback at
    // once, so a caller waiting to continue is not left hanging.
    if (everShown_ && clock_ - shownAt_ < kInterstitialInterval) {
        Log("Interstitial skipped: the last one was " +
            std::to_string(static_cast<int>(clock_ - shownAt_)) + " s ago");
        if (onClosed) {
            onClosed();
        }
        return;
    }
    everShown_ = true;
    shownAt_ = clock_;
    interstitialShown_ = true;
    closePressed_ = false;
    onClosed_.push_back(std::move(onClosed));
}

void HouseAdverts::Update(float dt) {
    clock_ += dt;
    // The small margin absorbs rounding in the summed frame times, which could otherwise keep the
    // card up for one more frame.
    if (interstitialShown_ && clock_ - shownAt_ + 1e-4f >= kInterstitialSeconds) {
        CloseInterstitial();
    }
}

void HouseAdverts::CloseInterstitial() {
    if (!interstitialShown_) {
        return;
    }
    // Cleared before the callbacks run, so a callback that calls ShowInterstitial is treated as a
    // new request and goes through the interval check. The early return above keeps a second close
    // from doing anything.
    interstitialShown_ = false;
    closePressed_ = false;
    // A callback may show the next interstitial; it waits for its own close.
    auto callbacks = std::move(onClosed_);
    onClosed_.clear();
    for (auto& cb : callbacks) {
        if (cb) {
            cb();
        }
    }
}

// On a 1920 by 1080 UI screen the centre is (1540, 180) before the limits that keep the button at
// least 10 units inside the top and right edges. The result is in pixels.
Vec2 HouseAdverts::CloseButtonCentre() const {
    Vec2 ui = UiScreen();
    Vec2 card = ui * 0.5f;
    // On the card's top right corner, pulled in a little so it never leaves a narrow screen.
    Vec2 c{card.x + kCardSize.x * 0.5f - 40, card.y - kCardSize.y * 0.5f + 40};
    c.x = std::min(c.x, ui.x - kCloseDiameter * 0.5f - 10);
    c.y = std::max(c.y, kCloseDiameter * 0.5f + 10);
    return c * Scale();
}

bool HouseAdverts::InCloseButton(Vec2 point) const {
    // A generous target: a little larger than the drawn button.
    return (point - CloseButtonCentre()).Length() <= kCloseDiameter * 0.6f * Scale();
}

float HouseAdverts::BannerWidth() const {
    return std::min(UiScreen().x, kBannerWidth);
}

bool HouseAdverts::BannerDrawn() const {
    return bannerShown_ && GetBannerPlace() != BannerPlace::None;
}

// The first switch settles x and the second y, so a corner gets both. Places not named in a switch
// keep the starting values, centred and at the top: a width of 600 on a 1920 screen starts at x
// 660.
UiRect HouseAdverts::BannerRectUi() const {
    Vec2 ui = UiScreen();
    float w = BannerWidth(), h = kBannerHeight;
    UiRect r{(ui.x - w) * 0.5f, 0, w, h};
    switch (GetBannerPlace()) {
    case BannerPlace::TopLeft:
    case BannerPlace::BottomLeft:
        r.x = 0;
        break;
    case BannerPlace::TopRight:
    case BannerPlace::BottomRight:
        r.x = ui.x - w;
        break;
    default:
        break;
    }
    switch (GetBannerPlace()) {
    case BannerPlace::Bottom:
    case BannerPlace::BottomLeft:
    case BannerPlace::BottomRight:
        r.y = ui.y - h;
        break;
    default:
        break;
    }
    return r;
}

UiRect HouseAdverts::BannerRect() const {
    if (!BannerDrawn()) {
        return {};
    }
    UiRect r = BannerRectUi();
    float s = Scale();
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

bool HouseAdverts::InBanner(Vec2 point) const {
    if (!BannerDrawn()) {
        return false;
    }
    Vec2 p = ToUi(point);
    UiRect r = BannerRectUi();
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

// Presses on the banner are claimed too, though OnPointer does nothing with them unless the
// interstitial is up.
bool HouseAdverts::WantsPress(Vec2 point) const {
    return interstitialShown_ || InBanner(point);
}

void HouseAdverts::OnPointer(PointerSample::Kind kind, Vec2 point) {
    if (!interstitialShown_) {
        return;
    }
    // A tap anywhere closes the card, when the finger lifts (so the press never reaches the
    // game behind).
    switch (kind) {
    case PointerSample::Kind::Down:
        closePressed_ = true;
        // Any press arms the closing; whether it hit the button only decides if the button is
        // drawn squashed.
        pressedOnButton_ = InCloseButton(point);
        break;
    case PointerSample::Kind::Move:
        break;
    case PointerSample::Kind::Up:
        // A finger already down when the card appeared does not close it by lifting, since
        // ShowInterstitial clears closePressed_ and a new Down is needed.
        if (closePressed_) {
            CloseInterstitial();
        }
        closePressed_ = false;
        break;
    case PointerSample::Kind::Cancel:
        closePressed_ = false;
        break;
    }
}

bool HouseAdverts::OnBackKey() {
    if (!interstitialShown_) {
        return false;
    }
    CloseInterstitial();
    return true;
}

void HouseAdverts::AppendDrawItems(DrawList& list) const {
    Vec2 ui = UiScreen();
    if (BannerDrawn()) {
        // Only the ribbon: the rest of its edge of the screen stays the game's.
        UiRect r = BannerRectUi();
        float h = r.h, w = r.w, mid = r.y + h * 0.5f;
        AddPicture(list, ribbon_, r.Center(), {w, h}, {1.0f, 0.72f, 0.78f, 1});
        // The sun bobs gently; the stars twinkle in turn.
        float bob = std::sin(clock_ * 2.0f) * 3.0f;
        AddPicture(list, sun_, {r.x + w * 0.09f, mid + bob}, {h, h});
        for (int i = 0; i < 5; ++i) {
            // The size swings between 0.7 and 1 of 54 units, each star one radian ahead of the one
            // before it. Their centres run from 0.24 to 0.84 of the ribbon's width, to the right
            // of the sun.
            float twinkle = 0.85f + 0.15f * std::sin(clock_ * 3.0f + static_cast<float>(i));
            float x = r.x + w * (0.24f + 0.15f * static_cast<float>(i));
            AddPicture(list, star_, {x, mid}, Vec2{54, 54} * twinkle);
        }
    }
    if (interstitialShown_) {
        AddRect(list, ui * 0.5f, ui, kDim);
        AddPicture(list, card_, ui * 0.5f, kCardSize, {1, 1, 1, 1});
        // A pressed button squashes a little.
        float press = closePressed_ && pressedOnButton_ ? 0.92f : 1.0f;
        AddPicture(list, close_, CloseButtonCentre() / Scale(),
                   Vec2{kCloseDiameter, kCloseDiameter} * press, {0.95f, 0.35f, 0.40f, 1});
    }
}

} // namespace game
