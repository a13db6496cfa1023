/*
 * Drives the overlays above the running game with taps and the back key, then checks both their
 * own state and how much input still reaches the game. Overlay positions are y-down, so the
 * fixture flips them before handing them to the backend. A tap on the corner button only raises
 * the gate; its digits, entered in order, open the panel. What the panel changes is read back from
 * live static state and from stored preferences.
 */
#include "game/overlays/HouseOverlays.h"
#include "game/platform/preferences.h"
#include "game/services/SoundManager.h"
#include "game/state/MenuItems.h"
#include "tests/game/screens/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;
using screens_test::Screens;

namespace {

// The real home screen with the program's overlays on the headless backend; everything is
// done with the pointer.
struct Corner : ::testing::Test {
    // Declaration order matters: the overlays are built from this screen's runtime and backend,
    // and the corner reference is taken from the overlays.
    Screens s;
    HouseOverlays overlays{s.rt(), s.world.backend().Overlays(), nullptr, 11};
    GrownUpsCorner& corner = overlays.Corner();
    using C = GrownUpsCorner::Control;

    // Mirrors y about the screen height: on a screen 1080 high, y 60 from the top becomes 1020
    // from the bottom.
    Vec2 Up(Vec2 p) { return {p.x, static_cast<float>(s.rt().ScreenHeight()) - p.y}; }
    void Tap(Vec2 yDown) { s.world.backend().Tap(Up(yDown)); }
    void Home() { s.OpenVisitedToday("HomeScene"); }
    void PassGate() {
        ASSERT_TRUE(overlays.Gate().IsShown());
        for (int digit : overlays.Gate().Challenge()) {
            Tap(overlays.Gate().KeyCentre(digit));
        }
    }
    // A negative x marks a control that is not on the panel now. The assertion only leaves this
    // helper, so the calling test carries on after the failure.
    void Press(C control) {
        Vec2 at = corner.ControlCentre(control);
        ASSERT_GE(at.x, 0) << static_cast<int>(control) << " is not on the panel";
        Tap(at);
    }
    // Pointer samples the game's input holds for the current frame; zero right after a tap means
    // an overlay kept it.
    size_t GameSamples() { return s.rt().GetInput().FrameSamples().size(); }
};

TEST_F(Corner, BehindTheGateAGrownUpSetsSoundMusicAndThePlayTimeLimit) {
    Home();
    ASSERT_TRUE(corner.ButtonShown());
    Tap(corner.ButtonCentre());
    EXPECT_FALSE(corner.IsOpen()) << "not before the gate";
    PassGate();
    ASSERT_TRUE(corner.IsOpen());
    ASSERT_EQ(SoundManager::soundOn, 1);
    ASSERT_EQ(SoundManager::musicOn, 1);

    Press(C::Sound);
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(SoundManager::musicOn, 1) << "each switch on its own";
    Press(C::Music);
    EXPECT_EQ(SoundManager::musicOn, 0);
    Press(C::Limit20);
    EXPECT_EQ(Bedtime::Limit(), 20);
    EXPECT_EQ(GameSamples(), 0u) << "the game under the panel sees none of it";
    // Stored with the other preferences.
    EXPECT_EQ(Preferences::GetInt("SoundOn", 1), 0);
    EXPECT_EQ(Preferences::GetInt("MusicOn", 1), 0);
    EXPECT_EQ(Preferences::GetInt(Bedtime::kLimitKey, 0), 20);

    Press(C::LimitOff);
    EXPECT_EQ(Bedtime::Limit(), 0);
    Press(C::Close);
    EXPECT_FALSE(corner.IsOpen());
    EXPECT_TRUE(corner.ButtonShown());
    // The home screen's own switch shows the sound off.
    EXPECT_TRUE(s.Find("Canvas/ButtonSound/IconSoundOff")->GetComponent<Image>()->IsEnabled());
}

TEST_F(Corner, StartAgainClearsTheWardrobeAndTheDailyRewardOnlyAfterYes) {
    Home();
    GameData::SaveUnlocekedItemsToPP("3_07");
    ASSERT_EQ(GameData::UnlockedItems, "3_07;");
    Preferences::SetInt("LevelReward", 3);

    Tap(corner.ButtonCentre());
    PassGate();
    Press(C::StartAgain);
    EXPECT_TRUE(corner.IsConfirming());
    Press(C::ConfirmNo);
    EXPECT_FALSE(corner.IsConfirming());
    EXPECT_TRUE(Preferences::HasKey("Data1"));
    // The question was already closed by No, so this key press reaches the panel.
    s.world.backend().BackKey(); // closes a question first, then the panel
    EXPECT_FALSE(corner.IsOpen());

    Tap(corner.ButtonCentre());
    PassGate();
    Press(C::StartAgain);
    Press(C::ConfirmYes);
    EXPECT_FALSE(Preferences::HasKey("Data1"));
    EXPECT_FALSE(Preferences::HasKey("LevelReward"));
    EXPECT_FALSE(Preferences::HasKey("VremeIzlaska"));
    EXPECT_EQ(GameData::UnlockedItems, "") << "the wardrobe's record starts again";
    EXPECT_FALSE(MenuItems::mitd.empty()) << "with its catalogue";
}

TEST_F(Corner, OnlyTheHomeScreenHasTheButtonAndAWrongAnswerKeepsThePanelShut) {
    Home();
    Tap(corner.ButtonCentre());
    // One more than the first digit, wrapping 9 to 0, so it is wrong for every challenge; a single
    // wrong digit closes the gate.
    Tap(overlays.Gate().KeyCentre((overlays.Gate().Challenge()[0] + 1) % 10));
    EXPECT_FALSE(overlays.Gate().IsShown());
    EXPECT_FALSE(corner.IsOpen());

    s.Load("SelectMinigame");
    s.world.RunFor(2.0f);
    EXPECT_FALSE(corner.ButtonShown());
    // Press and release are separate so the count is read while the pointer is still down.
    s.world.backend().Press(Up(corner.ButtonCentre()));
    EXPECT_EQ(GameSamples(), 1u) << "the press is the game's there";
    s.world.backend().Release();
    EXPECT_FALSE(overlays.Gate().IsShown());
}

TEST_F(Corner, AtTheEndOfThePlayTimeTheBabySleepsAndOnlyHomeWorks) {
    Bedtime& bedtime = overlays.BedtimeOverlay();
    Bedtime::SetLimit(10);
    Home();
    s.Load("SelectMinigame");
    s.world.backend().frameTime = 0.5f; // ten minutes in few frames
    // Stops two seconds short of the 600 whatever opening the screens used up: with 5 s played it
    // runs 593 s. The next 3 s then cross the limit.
    s.world.RunFor(10 * 60 - 2.0f - bedtime.PlayedSeconds());
    EXPECT_FALSE(bedtime.Asleep()) << bedtime.PlayedSeconds();
    s.world.RunFor(3.0f);
    ASSERT_TRUE(bedtime.Asleep()) << bedtime.PlayedSeconds();
    EXPECT_TRUE(s.world.LogContains("the baby falls asleep"));
    s.world.backend().frameTime = 1.0f / 60;

    s.world.backend().Tap({960, 440}); // the middle baby: nothing happens
    EXPECT_EQ(GameSamples(), 0u);
    s.world.backend().BackKey();
    EXPECT_FALSE(s.rt().GetInput().BackKeyDown());
    s.world.RunFor(1.0f);
    EXPECT_EQ(s.rt().SceneName(), "SelectMinigame");

    // A phone's notch on the left and a status bar at the top: the button stays clear of both.
    s.rt().SetScreenInsets({120, 60, 0, 40});
    Vec2 home = bedtime.HomeButtonCentre();
    // Insets are left 120 and top 60, so at scale 1 the centre must lie beyond x 205 and y 145.
    EXPECT_GT(home.x - 85 * bedtime.Scale(), 120.0f);
    EXPECT_GT(home.y - 85 * bedtime.Scale(), 60.0f);
    Tap(home);
    s.world.RunFor(1.0f);
    EXPECT_EQ(s.rt().SceneName(), "HomeScene");
    EXPECT_TRUE(bedtime.Asleep()) << "until the next start";
    EXPECT_FALSE(corner.ButtonShown());
    // Sleep outlasts the scene change, so the home screen gets no taps either.
    s.world.backend().Tap({960, 540});
    EXPECT_EQ(GameSamples(), 0u);
}

} // namespace
