#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game {

// The advertising port: a banner strip at the top of the screen and an interstitial that the
// player closes. The game asks for them; the program decides what they are (a child-safe house
// advert in the shipped game, a recorder in tests and headless runs).
class Adverts {
public:
    virtual ~Adverts() = default;

    // Where the banner sits while it is shown: along the top or the bottom edge, centred or
    // in a corner; None keeps it off the screen however often it is asked for. Each scene
    // chooses (a BannerPlacement component); a scene that does not, has the banner at Top.
    enum class BannerPlace { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight, None };
    void SetBannerPlace(BannerPlace place) { bannerPlace_ = place; }
    BannerPlace GetBannerPlace() const { return bannerPlace_; }
    // "top", "top-left", "top-right", "bottom", "bottom-left", "bottom-right", "none".
    static bool ParseBannerPlace(const std::string& text, BannerPlace& place);

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerShown() const = 0;
    // onClosed runs once, when the interstitial has gone (never while it is still shown).
    virtual void ShowInterstitial(std::function<void()> onClosed) = 0;

    // The process-wide service. Until the program sets one (and after a new run), a recorder
    // that closes every interstitial at once.
    static Adverts& Instance();
    static void SetInstance(std::shared_ptr<Adverts> adverts);

private:
    BannerPlace bannerPlace_ = BannerPlace::Top;
};

} // namespace game
