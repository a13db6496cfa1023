/*
 * Sets the advert banner's place when the component is created, and has a runtime system put it
 * back to the top whenever a scene unloads.
 */
#include "game/services/BannerPlacement.h"

namespace game {

namespace {
// Puts the banner back to its default place whenever a scene unloads.
class BannerPlaceReset : public engine::RuntimeSystem {
public:
    explicit BannerPlaceReset(Runtime&) {}
    void OnSceneUnloading() override {
        Adverts::Instance().SetBannerPlace(Adverts::BannerPlace::Top);
    }
};
} // namespace

void BannerPlacement::Describe(TypeInfo<BannerPlacement>& t) {
    t.Field("place", &BannerPlacement::place);
}

void BannerPlacement::OnCreate() {
    World().System<BannerPlaceReset>();
    Adverts::BannerPlace value = Adverts::BannerPlace::Top;
    // An unknown name is logged but does not stop the call below from setting a place.
    if (!Adverts::ParseBannerPlace(place, value)) {
        Log("BannerPlacement on " + Object()->Name() + ": unknown place \"" + place + "\"");
    }
    Adverts::Instance().SetBannerPlace(value);
}

} // namespace game
