#pragma once

#include "game/platform/Adverts.h"
#include "game/platform/overlay.h"
#include "game/platform/ui.h"

#include <vector>

namespace game {

// The adverts of the shipped game: our own, child-safe and local. The banner is a soft ribbon
// at the top with a smiling sun and stars; it has no text, no links and takes the taps that
// land on it so they do nothing. The interstitial is a friendly picture card with a large
// round close button; a tap anywhere closes it (as does the back key), and it goes by itself
// after kInterstitialSeconds. While it is shown the game gets no input. Like an advert
// package's frequency cap, it shows at most once every kInterstitialInterval seconds of the
// overlays' clock: an interstitial asked for sooner is skipped (its callback runs at once).
class HouseAdverts : public Adverts, public ScreenOverlay {
public:
    HouseAdverts();

    void ShowBanner() override { bannerShown_ = true; }
    void HideBanner() override { bannerShown_ = false; }
    bool IsBannerShown() const override { return bannerShown_; }
    void ShowInterstitial(std::function<void()> onClosed) override;
    bool IsInterstitialShown() const { return interstitialShown_; }
    // Closes the card and runs every waiting callback, in the order they were given.
    void CloseInterstitial();

    bool BlocksInput() const override { return interstitialShown_; }
    bool WantsPress(Vec2 point) const override;
    void OnPointer(PointerSample::Kind kind, Vec2 point) override;
    bool OnBackKey() override;
    void Update(float dt) override;
    void AppendDrawItems(DrawList& list) const override;

    // Layout, in UI units (see ScreenOverlay).
    // The banner's ribbon, at the place the scene chose (centred at the top unless it says
    // otherwise): the height of a landscape phone's smart banner.
    static constexpr float kBannerHeight = 96;
    static constexpr float kBannerWidth = 1000;
    static constexpr float kCloseDiameter = 230;
    static constexpr float kInterstitialSeconds = 4.5f;
    static constexpr float kInterstitialInterval = 120;
    // Every picture it draws, for the asset check.
    static constexpr const char* kPictures[] = {"HouseAdverts/ribbon", "HouseAdverts/sun",
                                                "HouseAdverts/star", "HouseAdverts/card",
                                                "HouseAdverts/close"};
    Vec2 CloseButtonCentre() const; // in screen pixels
    bool InBanner(Vec2 point) const;
    float BannerWidth() const; // UI units
    // Whether the banner is on the screen now: asked for, and placed somewhere.
    bool BannerDrawn() const;
    // The banner's rectangle in screen pixels (y down); empty when it is not drawn.
    UiRect BannerRect() const;

private:
    bool InCloseButton(Vec2 point) const;
    UiRect BannerRectUi() const;

    bool bannerShown_ = false;
    bool interstitialShown_ = false;
    bool closePressed_ = false;
    bool pressedOnButton_ = false;
    float clock_ = 0;
    float shownAt_ = 0;
    bool everShown_ = false;
    std::vector<std::function<void()>> onClosed_;
    SpritePtr ribbon_, sun_, star_, card_, close_;
};

} // namespace game
