#pragma once

#include "game/platform/Adverts.h"

#include <string>
#include <vector>

namespace game {

// The adverts of headless runs and tests: remembers every call, shows nothing. An
// interstitial closes at once, or after closeDelay seconds of game time (the runtime's clock,
// so tests advance it with RunFor).
class RecordingAdverts : public Adverts {
public:
    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerShown() const override { return bannerShown_; }
    void ShowInterstitial(std::function<void()> onClosed) override;

    float closeDelay = 0;

    // "ShowBanner", "HideBanner", "ShowInterstitial", "InterstitialClosed", in call order.
    const std::vector<std::string>& Calls() const { return calls_; }
    int Count(const std::string& call) const;
    bool IsInterstitialShown() const { return !pending_.empty(); }
    // Closes the interstitials still shown, now (as a player tapping close would).
    void CloseInterstitials();
    // Closes those whose delay has passed; the runtime's frame calls this.
    void Update(double now);

private:
    struct Pending {
        double due;
        std::function<void()> onClosed;
    };
    void Close(std::function<void()>& onClosed);

    std::vector<std::string> calls_;
    std::vector<Pending> pending_;
    bool bannerShown_ = false;
};

} // namespace game
