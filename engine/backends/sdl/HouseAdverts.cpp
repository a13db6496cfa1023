/*
 * Shows a banner strip and a full-screen interstitial card over the game, and answers the pointer
 * and back key for them. Sizes and drawing are in UI units, while the points that come in are in
 * screen units, so hit tests multiply by Scale(). A press on the close button followed by a
 * release there, or the back key, ends in CloseInterstitial, which runs the callbacks gathered by
 * ShowInterstitial.
 */
#include "engine/backends/sdl/HouseAdverts.h"

#include <cmath>

namespace engine {

namespace {
constexpr Vec2 kCardSize{1240, 800};
constexpr Color kSky{0.80f, 0.92f, 0.98f, 1};
constexpr Color kDim{0.10f, 0.12f, 0.20f, 0.55f};
} // namespace

HouseAdverts::HouseAdverts()
    : ribbon_(OverlaySprite("HouseAdverts/ribbon")), sun_(OverlaySprite("HouseAdverts/sun")),
      star_(OverlaySprite("HouseAdverts/star")), card_(OverlaySprite("HouseAdverts/card")),
      close_(OverlaySprite("HouseAdverts/close")) {}

void HouseAdverts::ShowInterstitial(std::function<void()> onClosed) {
    interstitialShown_ = true;
    closePressed_ = false;
    // A second request while the card is up adds its callback to the list; one close then runs
    // them all, in the order they came.
    onClosed_.push_back(std::move(onClosed));
}

void HouseAdverts::CloseInterstitial() {
    if (!interstitialShown_) {
        return;
    }
    interstitialShown_ = false;
    closePressed_ = false;
    // A callback may show the next interstitial; it waits for its own close.
    auto callbacks = std::move(onClosed_);
    // A moved-from vector has no promised content, so it is emptied by hand before a callback can
    // add to it.
    onClosed_.clear();
    for (auto& cb : callbacks) {
        if (cb) {
            cb();
        }
    }
}

// The result is in screen units. On a 1920x1080 UI the card's centre is (960, 540) and the
// button's (1540, 180) before scaling; the limits below keep the whole button 10 units inside the
// edges.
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

bool HouseAdverts::InBanner(Vec2 point) const {
    return bannerShown_ && point.y >= 0 && point.y < kBannerHeight * Scale();
}

// The interstitial claims presses anywhere on the screen, so none goes through to the game beside
// the card; the banner claims only its own strip.
bool HouseAdverts::WantsPress(Vec2 point) const {
    return interstitialShown_ || InBanner(point);
}

void HouseAdverts::OnPointer(PointerSample::Kind kind, Vec2 point) {
    if (!interstitialShown_) {
        return;
    }
    switch (kind) {
    case PointerSample::Kind::Down:
        // Only remembers where the press began: closing needs both press and release on the
        // button. Sliding off and back again still counts, since moves leave the flag alone.
        closePressed_ = InCloseButton(point);
        break;
    case PointerSample::Kind::Move:
        break;
    case PointerSample::Kind::Up:
        if (closePressed_ && InCloseButton(point)) {
            CloseInterstitial();
        }
        closePressed_ = false;
        break;
    case PointerSample::Kind::Cancel:
        closePressed_ = false;
        break;
    }
}

// Only the interstitial uses the key; with just the banner up the answer is false.
bool HouseAdverts::OnBackKey() {
    if (!interstitialShown_) {
        return false;
    }
    CloseInterstitial();
    return true;
}

void HouseAdverts::AppendDrawItems(DrawList& list) const {
    Vec2 ui = UiScreen();
    if (bannerShown_) {
        float h = kBannerHeight;
        AddRect(list, {ui.x * 0.5f, h * 0.5f}, {ui.x, h}, kSky);
        AddPicture(list, ribbon_, {ui.x * 0.5f, h * 0.5f}, {std::min(ui.x, 1100.0f), h - 12},
                   {1.0f, 0.78f, 0.80f, 1});
        // The sun bobs gently; the stars twinkle in turn.
        float bob = std::sin(clock_ * 2.0f) * 4.0f;
        float left = ui.x * 0.5f - std::min(ui.x, 1100.0f) * 0.5f;
        AddPicture(list, sun_, {left + 90, h * 0.5f + bob}, {104, 104});
        for (int i = 0; i < 5; ++i) {
            // The scale swings between 0.70 and 1.00, so a star is 44.8 to 64 units wide; the
            // added index puts each star one radian ahead of its neighbour.
            float twinkle = 0.85f + 0.15f * std::sin(clock_ * 3.0f + static_cast<float>(i));
            float x = left + 240 + static_cast<float>(i) * 180;
            AddPicture(list, star_, {x, h * 0.5f}, Vec2{64, 64} * twinkle);
        }
    }
    if (interstitialShown_) {
        // Drawn after the banner, so the dimming covers it too.
        AddRect(list, ui * 0.5f, ui, kDim);
        AddPicture(list, card_, ui * 0.5f, kCardSize, {1, 1, 1, 1});
        float press = closePressed_ ? 0.92f : 1.0f; // a pressed button squashes a little
        // The centre comes in screen units, and drawing wants UI units, hence the division.
        AddPicture(list, close_, CloseButtonCentre() / Scale(),
                   Vec2{kCloseDiameter, kCloseDiameter} * press, {0.95f, 0.35f, 0.40f, 1});
    }
}

} // namespace engine
