/*
 * Records the player's answer to the rate prompt, lights the chosen stars and closes the popup. A
 * tap on a star goes through RateClicked, which stores the answer and starts ActivateStars; that
 * sequence lights the stars, opens the store page for four or five, then closes the popup through
 * the MenuManager on "Canvas". NoThanks stores the answer and closes at once.
 */
#include "game/services/Rate.h"

#include "game/platform/animation.h"
#include "game/platform/preferences.h"
#include "game/platform/ui.h"
#include "game/services/MenuManager.h"

namespace game {

int Rate::appStartedNumber = 0;
int Rate::alreadyRated = 0;

namespace {
const bool gReset = engine::ResetOnNewRun(Rate::appStartedNumber, Rate::alreadyRated);
} // namespace

void Rate::Describe(TypeInfo<Rate>& t) {
    t.Field("rateUrlAndroid", &Rate::rateUrlAndroid);
    t.Method("RateClicked", &Rate::RateClicked);
    t.Method("NoThanks", &Rate::NoThanks);
    t.Method("HideRateMenu", &Rate::HideRateMenu);
    t.Method("ShowRateMenu", &Rate::ShowRateMenu);
    t.Method("ActivateStars", &Rate::ActivateStars);
}

void Rate::OnStart() {
    (void)gReset;
    rateURL = rateUrlAndroid;
}

void Rate::StoreRated() {
    alreadyRated = 1;
    Preferences::SetInt("alreadyRated", 1);
    Preferences::Save();
}

// rateClicked lets the first tap through and turns later taps away, so a double tap cannot open
// the store page twice.
void Rate::RateClicked(int number) {
    if (rateClicked) {
        return;
    }
    // Stored before the sequence starts, so the answer is kept even if the sequence is cut short.
    StoreRated();
    rateClicked = true;
    StartSequence("ActivateStars", Arg(number));
}

void Rate::LightStars(int number) {
    for (int n = 1; n <= number; ++n) {
        const std::string i = std::to_string(n);
        // For n = 2 the path ends in StarBG2/Star2; a star that is not found is passed over.
        SceneObject* star = World().Find("PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/"
                                         "StarBG" +
                                         i + "/Star" + i);
        if (Image* image = star ? star->GetComponent<Image>() : nullptr) {
            image->SetEnabled(true);
        }
    }
}

Sequence Rate::ActivateStars(int number) {
    if (number >= 1 && number <= 3) {
        LightStars(number);
        co_await Seconds(0.5f);
        HideRateMenu(World().Find("PopUpRate"));
    } else if (number == 4 || number == 5) {
        LightStars(number);
        World().OpenUrl(rateURL);
        co_await Seconds(0.5f);
        HideRateMenu(World().Find("PopUpRate"));
        co_await Seconds(0.5f);
    }
    co_await NextFrame();
    StoreRated();
}

void Rate::NoThanks() {
    StoreRated();
    HideRateMenu(World().Find("PopUpRate"));
}

void Rate::HideRateMenu(SceneObject* menu) {
    SceneObject* canvas = World().Find("Canvas");
    if (MenuManager* manager = canvas ? canvas->GetComponent<MenuManager>() : nullptr) {
        manager->ClosePopUpMenu(menu);
    }
}

void Rate::ShowRateMenu() {
    if (Animator* a = GetComponent<Animator>()) {
        a->Play("Open");
    }
}

} // namespace game
