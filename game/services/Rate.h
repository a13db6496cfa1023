#pragma once

#include "game/platform/scene.h"

#include <string>

namespace game {

// The rate prompt of the home screen: five stars and a "no thanks". Four or five stars open
// the game's store page; any answer ends the prompt for good.
class Rate : public Behaviour {
public:
    // Starts since the prompt was last shown, as the home screen read it.
    static int appStartedNumber;
    // 1 once the player has answered; mirrors the preference "alreadyRated".
    static int alreadyRated;

    // The store page, a setting of the scene.
    std::string rateUrlAndroid;
    std::string rateURL;
    bool rateClicked = false;

    static void Describe(TypeInfo<Rate>& t);
    void OnStart() override;

    void RateClicked(int number);
    void NoThanks();
    void HideRateMenu(SceneObject* menu);
    void ShowRateMenu();

private:
    Sequence ActivateStars(int number);
    void LightStars(int number);
    static void StoreRated();
};

} // namespace game
