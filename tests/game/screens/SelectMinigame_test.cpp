// The selection screen on its own scene file: what the three babies offer, the choice and the
// scene it loads, and the rotation when the player comes back.

#include "game/baby/BabyController.h"
#include "game/screens/LevelTransition.h"
#include "game/screens/SelectMinigameScene.h"
#include "tests/game/screens/ScreenFixture.h"

#include <set>

using namespace game;
using screens_test::Screens;

namespace {

// Indexed by minigame number, so the order has to follow the numbers held in
// GameData::activeMinigames.
const std::string kIcons[] = {"Minigame0_Clothes",    "Minigame1_Bath",    "Minigame2_Bedtime",
                              "Minigame3_NappyCare",  "Minigame4_Feeding", "Minigame5_Tidying",
                              "Minigame6_Mosquitoes", "Minigame7_Lullaby"};

// Gives the sprite's name, or an empty string when the icon has none, so a missing picture fails
// the comparison instead of crashing the test.
std::string IconOf(Screens& s, int slot) {
    Image* icon =
        s.Find("Canvas/Slot" + std::to_string(slot) + "/IconHolder/Icon")->GetComponent<Image>();
    return icon->sprite ? icon->sprite->name : "";
}

// The appearance set a slot's baby wears, read from its head picture (baby 0 wears Baby4).
std::string SetOf(Screens& s, int slot) {
    const std::string i = std::to_string(slot);
    Image* head =
        s.Find("Canvas/Slot" + i + "/BabyButton/Baby" + i + "/Head")->GetComponent<Image>();
    return head->sprite ? head->sprite->name : "";
}
std::string SetName(int baby) {
    return "Baby" + std::to_string(baby == 0 ? 4 : baby);
}

// The animator on the slot itself. Its state tells a slot that was simply there ("Shown") from one
// brought in anew ("showNew").
Animator* Group(Screens& s, int slot) {
    return s.Find("Canvas/Slot" + std::to_string(slot))->GetComponent<Animator>();
}

TEST(SelectMinigame, FirstVisitShowsThreeDifferentMinigamesAndTheirBabies) {
    Screens s;
    s.Boot();
    // No slot was played before, so nothing rotates and all three groups begin in the plain state.
    GameData::selectedMinigameIndex = -1;
    s.Load("SelectMinigame");
    std::set<int> offered(GameData::activeMinigames.begin(), GameData::activeMinigames.end());
    // The set drops repeats, so a size of three means that no minigame is offered twice.
    EXPECT_EQ(offered.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(IconOf(s, i), "ui/minigames/" + kIcons[GameData::activeMinigames[i]]);
        EXPECT_NE(SetOf(s, i).find(SetName(GameData::babiesMG[i])), std::string::npos)
            << SetOf(s, i);
        EXPECT_EQ(Group(s, i)->CurrentStateName(), "Shown");
    }
    // Clicks come back about two seconds after the start.
    s.world.RunFor(1.8f);
    // Input is still held after 1.8 s and free after 2.2 s. The other tests wait 2.5 s before
    // tapping for this reason.
    EXPECT_TRUE(s.Blocked());
    s.world.RunFor(0.4f);
    EXPECT_FALSE(s.Blocked());
    EXPECT_EQ(s.world.LogCount("No receiver"), 0) << ::testing::PrintToString(s.world.LogLines());
}

TEST(SelectMinigame, TappingABabyRecordsTheSlotAndLoadsItsMinigame) {
    Screens s;
    s.Boot();
    s.Load("SelectMinigame");
    s.world.RunFor(2.5f);
    // Set beforehand so that the tap can be seen to clear it. A flag left over from the last
    // minigame would make the next return rotate a slot that was not finished.
    GameData::bCompletedMinigame = true;
    const int m = GameData::activeMinigames[1];
    // A loud cry scheduled on the tapped baby must not fire once the screen is leaving.
    BabyController* baby = s.Find("Canvas/Slot1/BabyButton/Baby1")->GetComponent<BabyController>();
    baby->CallLater("BabyCryOpenMouth", 1.0f);
    // The middle slot, at {960, 440} on the screen; slot 0 is tapped 600 further left.
    s.TapUi(0, -100);
    EXPECT_EQ(GameData::selectedMinigameIndex, 1);
    EXPECT_FALSE(GameData::bCompletedMinigame);
    EXPECT_FALSE(baby->IsCallPending());
    if (m != 4) { // feeding is checked below
        // Scene names count from one and indices from zero, so minigame 3 loads "Minigame 4".
        // Minigame 4 has two scenes, 5A and 5B, and is left out here.
        EXPECT_EQ(LevelTransition::nextLevelName, "Minigame " + std::to_string(m + 1));
    }
    EXPECT_TRUE(s.Blocked());
}

TEST(SelectMinigame, TheFeedingMinigameAlternatesItsTwoScenes) {
    for (int first : {1, 2}) {
        Screens s;
        s.Boot();
        // Set after Boot, whose Init fills in the game state. Feeding is in slot 0, and since no
        // visit marks it completed, it stays there for all three.
        GameData::activeMinigames = {4, 0, 1};
        GameData::mgFeedingBabyVariant = first;
        std::vector<std::string> loaded;
        for (int visit = 0; visit < 3; ++visit) {
            s.Load("SelectMinigame");
            s.world.RunFor(2.5f);
            s.TapUi(-600, -100);
            loaded.push_back(LevelTransition::nextLevelName);
            s.world.RunFor(1.5f); // the minigame scene may not exist yet: the load is refused
        }
        const std::vector<std::string> b = {"Minigame 5B", "Minigame 5A", "Minigame 5B"};
        const std::vector<std::string> a = {"Minigame 5A", "Minigame 5B", "Minigame 5A"};
        // The stored variant is the one to turn away from: 1 leads to 5B first and 2 to 5A, and
        // the scenes alternate from there.
        EXPECT_EQ(loaded, first == 1 ? b : a);
    }
}

TEST(SelectMinigame, ReturningRotatesACompletedMinigameOnlyAndReplaysTheSlot) {
    for (bool completed : {true, false}) {
        SCOPED_TRACE(completed ? "completed" : "left through home");
        Screens s;
        s.Boot();
        GameData::selectedMinigameIndex = 2;
        GameData::bCompletedMinigame = completed;
        // Copies taken before the load, because the rotation changes these lists in place.
        const std::vector<int> before = GameData::activeMinigames;
        const int front = GameData::minigamesQueye.front();
        const auto babies = GameData::babiesMG;
        ASSERT_TRUE(s.rt().LoadSceneNow("SelectMinigame"));
        // Hidden at the start, shown anew at the next update.
        s.world.RunFrames(1);
        EXPECT_EQ(Group(s, 2)->CurrentStateName(), "showNew");
        EXPECT_EQ(Group(s, 0)->CurrentStateName(), "Shown");

        // A completed slot takes the minigame at the front of the queue and the spare baby in
        // place 3. If the babies were {0, 1, 2, 3}, slot 2 would now show baby 3 and the list
        // would read {0, 1, 3, 2}. A slot left unfinished keeps both.
        const int shownMinigame = completed ? front : before[2];
        const int shownBaby = completed ? babies[3] : babies[2];
        EXPECT_EQ(GameData::activeMinigames[2], shownMinigame);
        EXPECT_EQ(IconOf(s, 2), "ui/minigames/" + kIcons[shownMinigame]);
        EXPECT_NE(SetOf(s, 2).find(SetName(shownBaby)), std::string::npos) << SetOf(s, 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(GameData::activeMinigames[i], before[i]);
            EXPECT_EQ(GameData::babiesMG[i], babies[i]);
        }
        if (completed) {
            // The finished minigame goes to the back of the queue, so those already waiting come
            // up before it does.
            EXPECT_EQ(GameData::minigamesQueye.back(), before[2]);
            EXPECT_EQ(GameData::babiesMG[3], babies[2]);
        }
    }
}

TEST(SelectMinigame, HomeLeavesThroughTheTransitionWithAnAdvert) {
    Screens s;
    s.Boot();
    s.Load("SelectMinigame");
    s.world.RunFor(2.5f);
    // The home button, 130 in from the top left corner: {130, 950} on the screen.
    s.TapUi(-960 + 130, 540 - 130);
    s.world.RunFor(1.5f);
    EXPECT_EQ(s.rt().SceneName(), "HomeScene");
    EXPECT_EQ(s.world.LogCount("Interstitial Closed"), 1);
    // Leaving through home records no slot, so the next visit has nothing to rotate.
    EXPECT_EQ(GameData::selectedMinigameIndex, -1);
}

} // namespace
