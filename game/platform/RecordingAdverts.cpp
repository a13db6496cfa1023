/*
 * Records advert calls and plays out interstitials without showing them. A delayed one waits in
 * pending_ until the frame's animation stage, where AdvertClock hands the game time to Update,
 * which closes those that are due.
 */
#include "game/platform/RecordingAdverts.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace game {

using engine::Runtime;
using engine::RuntimeSystem;

namespace {
// Closes delayed interstitials in the frame, at the animation stage, where game time has
// already advanced for the frame.
class AdvertClock : public RuntimeSystem {
public:
    explicit AdvertClock(Runtime& runtime) : runtime_(runtime) {}
    void OnAnimationStage(float) override {
        // The cast gives null when the installed service is not a recorder, and the stage then
        // does nothing.
        if (auto* recorder = dynamic_cast<RecordingAdverts*>(&Adverts::Instance())) {
            recorder->Update(runtime_.Time());
        }
    }

private:
    Runtime& runtime_;
};
} // namespace

void RecordingAdverts::ShowBanner() {
    calls_.push_back("ShowBanner");
    bannerShown_ = true;
}

void RecordingAdverts::HideBanner() {
    calls_.push_back("HideBanner");
    bannerShown_ = false;
}

void RecordingAdverts::ShowInterstitial(std::function<void()> onClosed) {
    calls_.push_back("ShowInterstitial");
    Runtime* runtime = Runtime::Current();
    // Without a runtime there is no clock to wait on, so the interstitial closes before this call
    // returns.
    if (closeDelay <= 0 || runtime == nullptr) {
        Close(onClosed);
        return;
    }
    runtime->System<AdvertClock>();
    pending_.push_back({runtime->Time() + closeDelay, std::move(onClosed)});
}

int RecordingAdverts::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

void RecordingAdverts::CloseInterstitials() {
    // A time beyond any real due time, so the whole list counts as due.
    Update(1e300);
}

void RecordingAdverts::Update(double now) {
    // A callback may show another interstitial; take the due ones out first.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // A delayed interstitial added by a callback here goes into pending_ and waits for a later
    // Update.
    for (auto& p : due) {
        Close(p.onClosed);
    }
}

void RecordingAdverts::Close(std::function<void()>& onClosed) {
    // Logged before the callback runs, so calls made by the callback follow it in the record.
    calls_.push_back("InterstitialClosed");
    if (onClosed) {
        onClosed();
    }
}

} // namespace game
