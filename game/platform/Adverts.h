#pragma once

#include <functional>
#include <memory>

namespace game {

// The advertising port: a banner strip at the top of the screen and an interstitial that the
// player closes. The game asks for them; the program decides what they are (a child-safe house
// advert in the shipped game, a recorder in tests and headless runs).
class Adverts {
public:
    virtual ~Adverts() = default;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerShown() const = 0;
    // onClosed runs once, when the interstitial has gone (never while it is still shown).
    virtual void ShowInterstitial(std::function<void()> onClosed) = 0;

    // The process-wide service. Until the program sets one (and after a new run), a recorder
    // that closes every interstitial at once.
    static Adverts& Instance();
    static void SetInstance(std::shared_ptr<Adverts> adverts);
};

} // namespace game
