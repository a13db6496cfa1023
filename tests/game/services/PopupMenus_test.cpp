// Popups on the home screen: open and close with their animation events and the shield, the
// back-key stack, the rate prompt's answers, the pressed look of a popup button, and the
// pictures of the shop and of the other games answering a tap.

#include "engine/audio/AudioSystem.h"
#include "game/services/ButtonControll.h"
#include "game/services/EscapeButtonManager.h"
#include "game/services/MenuManager.h"
#include "game/services/Rate.h"
#include "tests/game/screens/ScreenFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace game;
using screens_test::Screens;

namespace {

// Home with no greeting due (already visited today, never the sixth start).
void HomeSettled(Screens& s, int started = 1) {
    Preferences::SetInt("appStartedNumber", started);
    s.OpenVisitedToday("HomeScene");
}

MenuManager* Menus(Screens& s) {
    return s.Find("Canvas")->GetComponent<MenuManager>();
}

const std::vector<std::string>& Stack() {
    return EscapeButtonManager::EscapeButonFunctionStack;
}

TEST(Popups, OpenAndCloseHoldTheShieldUntilTheirAnimationEvents) {
    Screens s;
    HomeSettled(s);
    ASSERT_FALSE(s.Blocked());
    SceneObject* shop = s.Find("Canvas/PopUps/PupUpShop");
    Menus(s)->ShowPopUpMenu(shop);
    EXPECT_TRUE(shop->ActiveSelf());
    EXPECT_TRUE(s.Blocked());
    EXPECT_EQ(Stack().back(), "ClosePopUpMenuEsc*PupUpShop");
    s.world.RunFor(0.3f);
    EXPECT_TRUE(s.Blocked());
    s.world.RunFor(0.2f); // MenuOpened at the end of the open clip
    EXPECT_FALSE(s.Blocked());

    // Its own close button: the shield until MenuClosed, then the popup is gone.
    s.TapUi(510, 310);
    EXPECT_TRUE(s.Blocked());
    EXPECT_TRUE(shop->ActiveSelf());
    EXPECT_EQ(Stack(), std::vector<std::string>{"ExitGame"});
    s.world.RunFor(0.4f);
    EXPECT_FALSE(shop->ActiveSelf());
    EXPECT_FALSE(s.Blocked());

    // Open again: the same popup plays its opening anew.
    Menus(s)->ShowPopUpMenuByName("PupUpShop");
    s.world.RunFor(0.5f);
    EXPECT_TRUE(shop->ActiveSelf());
    EXPECT_EQ(shop->GetComponent<Animator>()->CurrentStateName(), "Opened");
    EXPECT_EQ(s.world.LogCount("No receiver"), 0) << ::testing::PrintToString(s.world.LogLines());
}

TEST(Popups, BackKeyClosesTheTopPopupFirst) {
    Screens s;
    HomeSettled(s);
    Menus(s)->ShowPopUpMenuByName("PupUpShop");
    s.world.RunFor(0.5f);
    Menus(s)->ShowPopUpMenuByName("PupUpMoreGames");
    s.world.RunFor(0.5f);
    s.world.backend().BackKey();
    s.world.RunFor(0.5f);
    EXPECT_TRUE(s.Active("Canvas/PopUps/PupUpShop"));
    EXPECT_FALSE(s.Active("Canvas/PopUps/PupUpMoreGames"));
    s.world.RunFor(1.6f);
    s.world.backend().BackKey();
    s.world.RunFor(0.5f);
    EXPECT_FALSE(s.Active("Canvas/PopUps/PupUpShop"));
    EXPECT_EQ(Stack(), std::vector<std::string>{"ExitGame"});
    EXPECT_FALSE(s.rt().QuitRequested());

    // A close button takes the top entry whatever it belongs to.
    Menus(s)->ShowPopUpMenuByName("PupUpShop");
    Menus(s)->ShowPopUpMenuByName("PupUpMoreGames");
    s.world.RunFor(0.5f);
    Menus(s)->ClosePopUpMenu(s.Find("Canvas/PopUps/PupUpShop"));
    EXPECT_EQ(Stack().back(), "ClosePopUpMenuEsc*PupUpShop");
}

TEST(RatePrompt, StarAnswers) {
    struct Case {
        int stars;
        bool opensPage;
    };
    for (Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(c.stars);
        Screens s;
        HomeSettled(s, 6);
        ASSERT_TRUE(s.Active("Canvas/PopUps/PopUpRate"));
        // The prompt's own picture, not the daily reward's gift.
        Image* heart = s.Find("Canvas/PopUps/PopUpRate/AnimationHolder/Body/HeaderHolder/Heart")
                           ->GetComponent<Image>();
        ASSERT_TRUE(heart->sprite);
        EXPECT_EQ(heart->sprite->name, "ui/RateHeart");
        const std::string star = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/"
                                 "StarsHolder/StarBG";
        s.TapUi((c.stars - 3) * 190.0f, -40);
        // Lit up to the one pressed; the page, if any, at once and once.
        for (int n = 1; n <= 5; ++n) {
            Image* lit = s.Find(star + std::to_string(n) + "/Star" + std::to_string(n))
                             ->GetComponent<Image>();
            EXPECT_EQ(lit->IsEnabled(), n <= c.stars) << n;
        }
        EXPECT_EQ(s.opened.size(), c.opensPage ? 1u : 0u);
        if (c.opensPage) {
            // A plain web address: it opens in a browser on every build.
            EXPECT_EQ(s.opened[0].rfind("https://", 0), 0u) << s.opened[0];
        }
        EXPECT_EQ(Preferences::GetInt("alreadyRated"), 1);
        // A second star counts for nothing.
        s.TapUi(2 * 190.0f, -40);
        EXPECT_EQ(s.opened.size(), c.opensPage ? 1u : 0u);
        s.world.RunFor(0.4f);
        EXPECT_TRUE(s.Active("Canvas/PopUps/PopUpRate"));
        s.world.RunFor(0.5f);
        EXPECT_FALSE(s.Active("Canvas/PopUps/PopUpRate"));
        s.world.RunFor(1.0f);
        EXPECT_EQ(Stack(), std::vector<std::string>{"ExitGame"});
    }
}

TEST(RatePrompt, AnsweredOnceNeverAgainButTheBackKeyIsNoAnswer) {
    {
        Screens s;
        HomeSettled(s, 6);
        s.TapUi(510, 310); // no thanks
        EXPECT_EQ(Preferences::GetInt("alreadyRated"), 1);
        s.world.RunFor(0.5f);
        EXPECT_FALSE(s.Active("Canvas/PopUps/PopUpRate"));
        EXPECT_TRUE(s.opened.empty());
    }
    {
        // Rated in an earlier run: twelve starts later still no prompt.
        Screens s;
        Preferences::SetInt("alreadyRated", 1);
        HomeSettled(s, 12);
        EXPECT_FALSE(s.Active("Canvas/PopUps/PopUpRate"));
        EXPECT_EQ(Preferences::GetInt("appStartedNumber"), 12);
    }
    {
        Screens s;
        HomeSettled(s, 6);
        s.world.backend().BackKey();
        s.world.RunFor(0.5f);
        EXPECT_FALSE(s.Active("Canvas/PopUps/PopUpRate"));
        EXPECT_EQ(Preferences::GetInt("alreadyRated"), 0);
        EXPECT_EQ(Preferences::GetInt("appStartedNumber"), 0);
    }
}

// A finger that slides off a popup button releases its pressed look and clicks nothing.
TEST(ButtonControll, SlidingOffReleasesAndDoesNotClick) {
    Screens s;
    HomeSettled(s);
    Menus(s)->ShowPopUpMenuByName("PupUpShop");
    s.world.RunFor(0.5f);
    SceneObject* close = s.Find("Canvas/PopUps/PupUpShop/AnimationHolder/Body/ButtonClose");
    ButtonControll* look = close->AddComponent<ButtonControll>();
    s.world.RunFrames(1);
    engine::HeadlessBackend& b = s.world.backend();
    b.Press({960 + 510, 540 + 310});
    EXPECT_TRUE(look->bPointerIn);
    b.MoveTo({960, 540});
    EXPECT_FALSE(look->bPointerIn);
    b.Release();
    s.world.RunFor(0.5f);
    EXPECT_TRUE(s.Active("Canvas/PopUps/PupUpShop"));
    EXPECT_TRUE(look->bPointerUp);
    // The next press and release clicks again.
    s.TapUi(510, 310);
    s.world.RunFor(0.5f);
    EXPECT_FALSE(s.Active("Canvas/PopUps/PupUpShop"));
}

// On both screens that open them, every picture in the shop and in the other games' popup
// squashes, bounces back to rest and clicks when tapped, and the popup stays open.
TEST(Popups, TappedShopItemsAndOtherGamesBounceAndClick) {
    struct Popup {
        const char* button;
        const char* popup;
        std::vector<const char*> pictures;
    };
    const Popup popups[] = {
        {"Canvas/ButtonShop", "Canvas/PopUps/PupUpShop", {"Nappy", "Onesie", "Socks", "Bib"}},
        {"Canvas/ButtonMoreGames", "Canvas/PopUps/PupUpMoreGames", {"Game1", "Game2", "Game3"}},
    };
    for (const char* scene : {"HomeScene", "SelectMinigame"}) {
        SCOPED_TRACE(scene);
        Screens s;
        s.OpenVisitedToday(scene);
        for (const Popup& p : popups) {
            ASSERT_TRUE(s.world.TapObject(p.button)) << p.button;
            s.world.RunFor(0.6f);
            ASSERT_TRUE(s.Active(p.popup));
            for (const char* name : p.pictures) {
                SCOPED_TRACE(name);
                const std::string path =
                    std::string(p.popup) + "/AnimationHolder/Body/ContentHolder/" + name;
                SceneObject* picture = s.Find(path);
                const int clicks = engine::AudioSystem::PlayCount("ButtonClick");
                ASSERT_TRUE(s.world.TapObject(path));
                EXPECT_EQ(engine::AudioSystem::PlayCount("ButtonClick"), clicks + 1);
                float squash = 0, tilt = 0;
                for (int frame = 0; frame < 40; ++frame) {
                    s.world.RunFrames(1);
                    squash = std::max(squash, std::abs(picture->LocalScale().y - 1));
                    tilt = std::max(tilt, std::abs(picture->LocalRotation()));
                }
                EXPECT_GT(squash, 0.08f);
                EXPECT_GT(tilt, 3.0f);
                EXPECT_FLOAT_EQ(picture->LocalScale().y, 1);
                EXPECT_FLOAT_EQ(picture->LocalRotation(), 0);
                EXPECT_TRUE(s.Active(p.popup));
            }
            ASSERT_TRUE(
                s.world.TapObject(std::string(p.popup) + "/AnimationHolder/Body/ButtonClose"));
            s.world.RunFor(0.6f);
            EXPECT_FALSE(s.Active(p.popup));
        }
        EXPECT_EQ(s.rt().SceneName(), scene);
    }
}

} // namespace
