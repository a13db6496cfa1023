#pragma once

#include "game/platform/Adverts.h"
#include "game/platform/scene.h"

#include <string>

namespace game {

// Where this scene wants the advert banner: "top", "top-left", "top-right", "bottom",
// "bottom-left", "bottom-right" or "none" (not shown in this scene at all). It applies when the
// scene starts; when the scene unloads the banner goes back to "top", so a scene without this
// component gets the default. A name it does not know is logged and leaves the default.
class BannerPlacement : public Behaviour {
public:
    std::string place = "top";

    static void Describe(TypeInfo<BannerPlacement>& t);
    void OnCreate() override;
};

} // namespace game
