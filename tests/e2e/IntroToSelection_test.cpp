// A first run played with the pointer only: intro, splash, the home screen with its daily
// reward, play, and the selection screen, up to the choice of a baby.

#include "engine/prefs/PreferenceStore.h"
#include "game/platform/ui.h"
#include "game/screens/LevelTransition.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

using namespace game;
using e2e::Playthrough;

namespace {

TEST(FirstRun, FromTheIntroToTheChoiceOfABabyByTouchOnly) {
    Playthrough r{Playthrough::Start::NotYet};
    ASSERT_TRUE(r.rt().LoadSceneNow("Intro"));
    ASSERT_TRUE(r.WaitForScene("HomeScene", 8));

    // A first run greets with the daily reward; collecting it pays day 1 and closes it.
    r.world.RunFor(2.5f);
    ASSERT_TRUE(r.Active("PopUps/DailyReward/AnimationHolder/Body/ButtonCollect"));
    ASSERT_TRUE(r.world.TapObject("PopUps/DailyReward/AnimationHolder/Body/ButtonCollect"));
    r.world.RunFor(3);
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("LevelReward"), 1);

    ASSERT_TRUE(r.world.TapObject("Canvas/ButtonPlay"));
    ASSERT_TRUE(r.WaitForScene("SelectMinigame", 3));
    r.world.RunFor(3); // shown, clicks back

    // Three babies of the rotation, each with its minigame.
    ASSERT_EQ(GameData::activeMinigames.size(), 3u);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(r.Active("Canvas/Slot" + std::to_string(slot) + "/BabyButton"));
    }
    const int offered = GameData::activeMinigames[1];
    ASSERT_TRUE(r.world.TapObject("Canvas/Slot1/BabyButton"));
    EXPECT_EQ(GameData::selectedMinigameIndex, 1);
    EXPECT_EQ(GameData::selectedMinigame, offered);
    const std::string& next = LevelTransition::nextLevelName;
    if (offered == 4) {
        EXPECT_TRUE(next == "Minigame 5A" || next == "Minigame 5B") << next;
    } else {
        EXPECT_EQ(next, "Minigame " + std::to_string(offered + 1));
    }
}

} // namespace
