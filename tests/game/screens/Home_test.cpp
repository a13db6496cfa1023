// The home screen on its own scene file: the greeting of the first visit, play, the combined
// sound button, the back key and a tap on the baby.

#include "game/screens/LevelTransition.h"
#include "game/services/DailyRewards.h"
#include "game/services/EscapeButtonManager.h"
#include "game/services/MenuManager.h"
#include "game/services/Rate.h"
#include "game/services/SoundManager.h"
#include "tests/game/screens/ScreenFixture.h"

#include <algorithm>
#include <cmath>

using namespace game;
using screens_test::Screens;

namespace {

// Offsets from the centre of the screen, as TapUi takes them. Play lands on {1440, 380}, and the
// sound button on {1780, 940}, which is 140 in from the top right corner.
constexpr float kPlayX = 480, kPlayY = -160;
constexpr float kSoundX = 960 - 140, kSoundY = 540 - 140;

Animator* RewardAnimator(Screens& s) {
    return s.Find("Canvas/PopUps/DailyReward")->GetComponent<Animator>();
}

// Each case gets a world of its own, with the preferences written before Boot so that the services
// and the scene start from them. The rate prompt goes before the reward, and a visit earlier the
// same day rules out the reward.
TEST(Home, GreetingOnTheFirstVisitOnly) {
    struct Case {
        const char* what;
        int started, rated;
        bool visitedToday;
        bool rateShown, rewardOpen, rewardActive;
    };
    const Case cases[] = {
        {"sixth start, never rated: the rate prompt", 6, 0, false, true, false, true},
        {"fifth start, a reward due: the reward", 5, 0, false, false, true, true},
        {"rated long ago: the reward", 12, 1, false, false, true, true},
        {"already here today: neither", 2, 0, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screens s;
        Preferences::SetInt("appStartedNumber", c.started);
        Preferences::SetInt("alreadyRated", c.rated);
        if (c.visitedToday) {
            // An hour and a half before the fixture's clock on the same day, so the reward counts
            // as already taken.
            Preferences::SetString("VremeIzlaska", "2024-05-10T08:00:00");
            Preferences::SetInt("LevelReward", 2);
        }
        s.Boot();
        s.Load("HomeScene");
        // Input is held for the greeting's first half second, and nothing is shown yet.
        s.world.RunFor(0.4f);
        EXPECT_TRUE(s.Blocked());
        EXPECT_FALSE(s.Active("Canvas/PopUps/PopUpRate"));
        s.world.RunFor(0.2f);
        EXPECT_EQ(s.Active("Canvas/PopUps/PopUpRate"), c.rateShown);
        EXPECT_EQ(s.Active("Canvas/PopUps/DailyReward"), c.rewardActive);
        if (c.rewardActive) {
            EXPECT_EQ(RewardAnimator(s)->GetBool("IsOpen"), c.rewardOpen);
        }
        // Showing the prompt sets the start counter back to 0, so the count towards the next
        // prompt begins again; in the other cases it stays as it was.
        EXPECT_EQ(Preferences::GetInt("appStartedNumber"), c.rateShown ? 0 : c.started);
        // Released 1.1 s after the decision (the popup's own open animation ended before).
        s.world.RunFor(1.1f);
        // The decision falls at about 0.5 s and the release at about 1.6 s; by now some 1.7 s have
        // run.
        EXPECT_FALSE(s.Blocked());
        EXPECT_FALSE(MenuManager::bFirstLoadMainScene);

        // Home again later in the run: no greeting at all.
        s.Load("HomeScene");
        // Long enough for a greeting to have shown itself, had the scene begun one again.
        s.world.RunFor(2.0f);
        EXPECT_FALSE(s.Active("Canvas/PopUps/PopUpRate"));
        EXPECT_FALSE(RewardAnimator(s)->GetBool("IsOpen"));
    }
}

TEST(Home, PlayGoesToTheSelectionThroughTheTransitionOnce) {
    Screens s;
    Preferences::SetString("VremeIzlaska", "2024-05-10T08:00:00");
    s.Boot();
    // A leftover choice of slot, so that the reset to -1 by the home screen can be seen.
    GameData::selectedMinigameIndex = 1;
    s.Load("HomeScene");
    EXPECT_EQ(GameData::selectedMinigameIndex, -1);
    // Waits out the entrance, during which input is blocked and the taps below would be lost.
    s.world.RunFor(2.0f);
    int loads = 0;
    s.rt().AddSceneLoadedListener(
        nullptr, [&loads](const std::string& name) { loads += name == "SelectMinigame"; });
    s.TapUi(kPlayX, kPlayY);
    // The first tap blocks input at once, so this one must not start a second transition; the
    // count of loads at the end would show it.
    s.TapUi(kPlayX, kPlayY);
    EXPECT_TRUE(s.Blocked());
    // The scene changes between 1.0 s and 1.5 s after the tap. The three seconds after that give a
    // second load time to appear.
    s.world.RunFor(1.0f);
    EXPECT_EQ(s.rt().SceneName(), "HomeScene");
    s.world.RunFor(0.5f);
    EXPECT_EQ(s.rt().SceneName(), "SelectMinigame");
    s.world.RunFor(3.0f);
    EXPECT_EQ(loads, 1);
}

TEST(Home, SoundButtonFlipsBothSwitchesAndStoresThem) {
    struct Case {
        int sound, music;
    };
    // The mixed case shows that each switch is flipped on its own, not set to a common value:
    // sound 1 and music 0 become sound 0 and music 1.
    for (Case c : {Case{1, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << " music " << c.music);
        Screens s;
        Preferences::SetString("VremeIzlaska", "2024-05-10T08:00:00");
        Preferences::SetInt("SoundOn", c.sound);
        Preferences::SetInt("MusicOn", c.music);
        s.Boot();
        s.Load("HomeScene");
        s.world.RunFor(2.0f);
        ASSERT_EQ(SoundManager::soundOn, c.sound);
        Image* on = s.Find("Canvas/ButtonSound/IconSoundOn")->GetComponent<Image>();
        Image* off = s.Find("Canvas/ButtonSound/IconSoundOff")->GetComponent<Image>();
        EXPECT_EQ(on->IsEnabled(), c.sound == 1);

        s.TapUi(kSoundX, kSoundY);
        EXPECT_EQ(SoundManager::soundOn, 1 - c.sound);
        EXPECT_EQ(SoundManager::musicOn, 1 - c.music);
        EXPECT_EQ(on->IsEnabled(), c.sound == 0);
        EXPECT_EQ(off->IsEnabled(), c.sound == 1);
        // Saved at once: read back from the file.
        PreferenceStore::Instance().Open(s.world.PrefsDir());
        EXPECT_EQ(Preferences::GetInt("SoundOn"), 1 - c.sound);
        EXPECT_EQ(Preferences::GetInt("MusicOn"), 1 - c.music);
        // Music follows its switch; the effects' mute follows the sound switch.
        SoundManager* sm = SoundManager::Instance();
        ASSERT_NE(sm, nullptr);
        s.world.RunFor(1.0f);
        // These compare with the values before the press. Music that was off (0) is now on and
        // plays, and sound that was on (1) is now off, so the click is muted.
        EXPECT_EQ(sm->gameplayMusic->IsPlaying(), c.music == 0);
        EXPECT_EQ(sm->ButtonClick->Mute(), c.sound == 1);

        // Held for 0.3 s, then a second press puts both back.
        s.TapUi(kSoundX, kSoundY);
        EXPECT_EQ(SoundManager::soundOn, c.sound);
        EXPECT_EQ(SoundManager::musicOn, c.music);
    }
}

TEST(Home, BackKeyQuitsUnlessAPopupIsOpen) {
    Screens s;
    s.OpenVisitedToday("HomeScene");
    MenuManager* menus = s.Find("Canvas")->GetComponent<MenuManager>();
    // The name has to match the object in the scene file, letter for letter.
    menus->ShowPopUpMenuByName("PupUpShop");
    s.world.RunFor(0.6f);
    s.world.backend().BackKey();
    EXPECT_FALSE(s.rt().QuitRequested());
    // The back key starts the popup's closing, and the object is inactive once this half second is
    // over.
    s.world.RunFor(0.5f);
    EXPECT_FALSE(s.Active("Canvas/PopUps/PupUpShop"));
    // The popup's own entry is gone from the stack, so the next back key that counts reaches
    // ExitGame.
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"ExitGame"});
    // Within the back key's two-second pause nothing happens; after it, the game quits.
    s.world.backend().BackKey();
    EXPECT_FALSE(s.rt().QuitRequested());
    // The ignored press came about 0.5 s after the first. With these two seconds the pause is
    // over.
    s.world.RunFor(2.0f);
    s.world.backend().BackKey();
    EXPECT_TRUE(s.rt().QuitRequested());
}

TEST(Home, TappedBabyGigglesAndWigglesBackToRest) {
    Screens s;
    s.OpenVisitedToday("HomeScene");
    SoundManager* sm = SoundManager::Instance();
    ASSERT_NE(sm, nullptr);
    SceneObject* baby = s.Find("Canvas/BabyHolder/Baby");
    const float rest = baby->LocalRotation();
    ASSERT_FALSE(sm->BabyGiggle->IsPlaying());

    ASSERT_TRUE(s.world.TapObject("Canvas/BabyHolder/Baby/Head"));
    EXPECT_TRUE(sm->BabyGiggle->IsPlaying());
    float widest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        s.world.RunFrames(1);
        // Keeps the largest turn away from rest in either direction, since the wiggle may be at
        // any angle in a given frame.
        widest = std::max(widest, std::abs(baby->LocalRotation() - rest));
    }
    EXPECT_GT(widest, 2.0f);
    // Compared exactly on purpose: a small remainder would add up over many taps and leave the
    // baby tilted.
    EXPECT_EQ(baby->LocalRotation(), rest);
    // Still on the home screen: the tap chose nothing.
    s.world.RunFor(1.0f);
    EXPECT_EQ(s.rt().SceneName(), "HomeScene");
}

} // namespace
