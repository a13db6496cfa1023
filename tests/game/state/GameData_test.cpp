/*
 * Checks the rules by which minigames and babies take turns on the selection screen, and the
 * counters and adverts around it. The state under test is static, so it is shared by whatever runs
 * in one process, and engine::NewRun() puts it back to its starting values. The rotation tests
 * follow one path: Init deals, PlaySlot records the slot and whether the visit was completed, and
 * SelectionScreenStarts then rotates the minigames and swaps the baby. That order matters, because
 * the last step reads the slot and the flag which PlaySlot leaves behind.
 */
#include "game/platform/RecordingAdverts.h"
#include "game/state/GameData.h"
#include "game/state/GlobalVariables.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using game::GameData;
using testing_support::TestWorld;

namespace {

// Takes its argument by value, so sorting leaves the caller's list, whose order is the rotation
// itself, as it was.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The eight minigames are on offer or queued, each exactly once; the four babies likewise.
void ExpectRotationInvariants() {
    // A failed ASSERT returns from this helper only and the calling test runs on, which is why the
    // seed loop asks HasFailure() after the call.
    ASSERT_EQ(GameData::activeMinigames.size(), 3u);
    ASSERT_EQ(GameData::minigamesQueye.size(), 5u);
    std::vector<int> all(GameData::activeMinigames);
    all.insert(all.end(), GameData::minigamesQueye.begin(), GameData::minigamesQueye.end());
    // Three on offer plus five queued make eight entries, so a minigame held twice would push
    // another out, and the sorted list would differ from 0 to 7.
    EXPECT_EQ(Sorted(all), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    std::vector<int> babies(GameData::babiesMG.begin(), GameData::babiesMG.end());
    EXPECT_EQ(Sorted(babies), (std::vector<int>{0, 1, 2, 3}));
}

// What the screens do around one visit to a minigame: the baby button, the minigame's end
// (or not), its Next or Home button, and the selection screen's start.
enum class Leave { Completed, HomeButton };
// Writes both inputs of the selection screen, the slot and the flag, so nothing from an earlier
// visit carries over into the next one.
void PlaySlot(int slot, Leave leave) {
    GameData::SelectMinigame(slot);
    GameData::bCompletedMinigame = false;
    if (leave == Leave::Completed) {
        GameData::bCompletedMinigame = true; // celebration, then Next
    } else {
        GameData::bCompletedMinigame = false; // the minigame's home button
    }
}
// Rotates first and swaps the baby second; the swap needs the chosen slot, which the rotation
// leaves in place. The swap is decided by flag and slot rather than by the rotation's result, so a
// slot of -1 holds back both. Returns whether the minigames rotated.
bool SelectionScreenStarts() {
    bool rotated = GameData::TestFinishedAndChangeMinigamesQueye();
    if (GameData::bCompletedMinigame && GameData::selectedMinigameIndex >= 0) {
        GameData::ChangeBaby();
    }
    return rotated;
}

} // namespace

// Init is run on 1800 separate seeds, checking the invariants on each deal and gathering which
// values turn up at chosen positions.
TEST(GameData, InitDealsEveryMinigameAndBabyOnceOverManySeeds) {
    TestWorld w;
    // Every index must be able to reach every position: an off-by-one in the draws would
    // pin the last element in place.
    std::set<int> seenInSlot0, seenAtQueueBack, seenAsSpare;
    int startsWith5A = 0;
    const int runs = 1800;
    for (int seed = 1; seed <= runs; ++seed) {
        // Without a new run, Init would keep the rotation of the first seed and the loop would
        // look at a single deal 1800 times.
        engine::NewRun();
        engine::Random::Seed(static_cast<uint64_t>(seed));
        GameData::Init();
        ExpectRotationInvariants();
        // Stops at the first bad seed and names it, so that the deal can be repeated on its own.
        if (testing::Test::HasFailure()) {
            FAIL() << "seed " << seed;
        }
        seenInSlot0.insert(GameData::activeMinigames[0]);
        seenAtQueueBack.insert(GameData::minigamesQueye.back());
        seenAsSpare.insert(GameData::babiesMG[3]);
        EXPECT_TRUE(GameData::mgFeedingBabyVariant == 1 || GameData::mgFeedingBabyVariant == 2);
        startsWith5A += GameData::mgFeedingBabyVariant == 2;
        EXPECT_EQ(GameData::selectedMinigameIndex, -1);
        EXPECT_FALSE(GameData::bCompletedMinigame);
    }
    EXPECT_EQ(seenInSlot0.size(), 8u);
    EXPECT_EQ(seenAtQueueBack.size(), 8u);
    EXPECT_EQ(seenAsSpare.size(), 4u);
    // 5/9 of the runs begin with the blender (expected 1000 of 1800, sd about 21; a draw of 0..9
    // would give 900).
    EXPECT_NEAR(startsWith5A, runs * 5 / 9, 50) << "draws of 0..8, 0..4 giving the blender";
}

TEST(GameData, ASecondInitKeepsTheRotationAndANewRunStartsAfresh) {
    TestWorld w(7);
    GameData::Init();
    auto offered = GameData::activeMinigames;
    auto queued = GameData::minigamesQueye;
    auto babies = GameData::babiesMG;
    for (int i = 0; i < 20; ++i) {
        GameData::Init();
    }
    EXPECT_EQ(GameData::activeMinigames, offered);
    EXPECT_EQ(GameData::minigamesQueye, queued);
    EXPECT_EQ(GameData::babiesMG, babies);

    engine::NewRun();
    EXPECT_TRUE(GameData::activeMinigames.empty());
    EXPECT_TRUE(GameData::minigamesQueye.empty());
    // Unlike the two minigame lists, the babies are not emptied but return to plain order, so a
    // baby can be looked up before Init.
    EXPECT_EQ(GameData::babiesMG, (std::array<int, 4>{0, 1, 2, 3}));
    EXPECT_EQ(GameData::mgFeedingBabyVariant, 1);
    EXPECT_EQ(GameData::selectedMinigameIndex, -1);
    EXPECT_EQ(GameData::selectedMinigame, -1);
}

TEST(GameData, ACompletionRotatesItsSlotOnceAndSwapsTheBaby) {
    TestWorld w(42);
    GameData::Init();
    auto offered = GameData::activeMinigames;
    auto babies = GameData::babiesMG;
    // Read before the completion, which takes this minigame off the queue and puts it in the freed
    // slot.
    int front = GameData::minigamesQueye.front();

    EXPECT_EQ(GameData::SelectMinigame(1), offered[1]);
    EXPECT_EQ(GameData::selectedMinigame, offered[1]);
    EXPECT_EQ(GameData::GetSelectedBaby(), babies[1]);
    GameData::bCompletedMinigame = true;
    ASSERT_TRUE(SelectionScreenStarts());

    EXPECT_EQ(GameData::activeMinigames, (std::vector<int>{offered[0], front, offered[2]}));
    EXPECT_EQ(GameData::minigamesQueye.back(), offered[1]);
    // The baby of slot 1 changes places with the spare at index 3; the babies of slots 0 and 2
    // stay.
    EXPECT_EQ(GameData::babiesMG, (std::array<int, 4>{babies[0], babies[3], babies[2], babies[1]}));
    ExpectRotationInvariants();
    auto afterOne = GameData::activeMinigames;
    auto queueAfterOne = GameData::minigamesQueye;

    // The flag stays set; going home (slot -1) and back must not rotate a second time, nor must
    // a second selection-screen start while home is shown.
    EXPECT_TRUE(GameData::bCompletedMinigame);
    // With the flag still set, the slot of -1 is the only thing that holds back a second rotation
    // and a second swap.
    GameData::selectedMinigameIndex = -1; // the home screen starts
    EXPECT_FALSE(SelectionScreenStarts());
    EXPECT_FALSE(SelectionScreenStarts());
    EXPECT_EQ(GameData::activeMinigames, afterOne);
    EXPECT_EQ(GameData::minigamesQueye, queueAfterOne);
    EXPECT_EQ(GameData::babiesMG, (std::array<int, 4>{babies[0], babies[3], babies[2], babies[1]}));
}

TEST(GameData, LeavingByTheHomeButtonDoesNotRotate) {
    TestWorld w(3);
    GameData::Init();
    auto offered = GameData::activeMinigames;
    auto queued = GameData::minigamesQueye;
    auto babies = GameData::babiesMG;
    for (int slot = 0; slot < 3; ++slot) {
        // Each slot is tried, as the slot stays chosen after leaving and only the cleared flag
        // prevents the rotation.
        PlaySlot(slot, Leave::HomeButton);
        EXPECT_FALSE(SelectionScreenStarts());
    }
    // Completed, then Home pressed during the celebration: the flag is cleared again.
    PlaySlot(2, Leave::Completed);
    GameData::bCompletedMinigame = false;
    EXPECT_FALSE(SelectionScreenStarts());
    EXPECT_EQ(GameData::activeMinigames, offered);
    EXPECT_EQ(GameData::minigamesQueye, queued);
    EXPECT_EQ(GameData::babiesMG, babies);
}

TEST(GameData, TheSixthCompletionBringsTheFirstBack) {
    // Slots chosen in different orders: the minigame completed first returns, in the slot the
    // sixth completion leaves, and never before.
    const std::vector<std::vector<int>> slotOrders = {
        {0, 1, 2, 0, 1, 2}, {1, 1, 1, 1, 1, 1}, {2, 0, 0, 1, 2, 1}};
    for (const auto& slots : slotOrders) {
        TestWorld w(99);
        GameData::Init();
        int first = GameData::activeMinigames[static_cast<size_t>(slots[0])];
        for (size_t i = 0; i < slots.size(); ++i) {
            PlaySlot(slots[i], Leave::Completed);
            ASSERT_TRUE(SelectionScreenStarts());
            ExpectRotationInvariants();
            bool onOffer = std::count(GameData::activeMinigames.begin(),
                                      GameData::activeMinigames.end(), first) > 0;
            // The first completion takes one from the queue of five and puts its own minigame at
            // the back, behind four others. Completions 2 to 5 use up those four, so the sixth, i
            // == 5, brings it back whatever slots were played.
            EXPECT_EQ(onOffer, i == 5) << "after completion " << i + 1;
        }
        EXPECT_EQ(GameData::activeMinigames[static_cast<size_t>(slots[5])], first);
    }
}

TEST(GameData, FeedingScenesAlternateByChoiceFromTheDrawnVariant) {
    TestWorld w;
    struct Case {
        int variant;
        std::vector<std::string> scenes;
    };
    const Case cases[] = {{1, {"Minigame 5B", "Minigame 5A", "Minigame 5B"}},
                          {2, {"Minigame 5A", "Minigame 5B", "Minigame 5A"}}};
    for (const Case& c : cases) {
        GameData::mgFeedingBabyVariant = c.variant;
        std::vector<std::string> got;
        for (int i = 0; i < 3; ++i) {
            // Asking for minigame 4 has a side effect: it names the scene of the current variant
            // and switches to the other. From variant 1 the names run 5B, 5A, 5B, so a caller
            // should ask once per visit.
            got.push_back(GameData::MinigameSceneName(4));
            // Other minigames in between leave the variant alone.
            EXPECT_EQ(GameData::MinigameSceneName(1), "Minigame 2");
        }
        EXPECT_EQ(got, c.scenes);
    }
    // Index 4 is left out because its name depends on the variant; the others map to their index
    // plus one, such as 6 to "Minigame 7".
    for (int m : {0, 1, 2, 3, 5, 6, 7}) {
        EXPECT_EQ(GameData::MinigameSceneName(m), "Minigame " + std::to_string(m + 1));
    }
}

TEST(GameData, SafeWithoutAChoiceOrARotation) {
    TestWorld w;
    // A minigame scene started on its own: no choice, maybe no Init.
    GameData::babiesMG = {2, 0, 3, 1};
    // With no slot chosen, the baby at index 0 is given, here 2.
    EXPECT_EQ(GameData::GetSelectedBaby(), 2);
    GameData::bCompletedMinigame = true;
    GameData::selectedMinigameIndex = 1;
    // Flag and slot both call for a rotation, but before Init there is nothing to rotate, so the
    // call must return false and leave the lists empty.
    EXPECT_FALSE(GameData::TestFinishedAndChangeMinigamesQueye());
    EXPECT_TRUE(GameData::activeMinigames.empty());

    GameData::Init();
    GameData::selectedMinigameIndex = -1;
    auto babies = GameData::babiesMG;
    EXPECT_EQ(GameData::GetSelectedBaby(), babies[0]);
    EXPECT_FALSE(GameData::TestFinishedAndChangeMinigamesQueye());
    // Called directly, without the slot check in SelectionScreenStarts, so ChangeBaby itself has
    // to leave the babies alone at slot -1.
    GameData::ChangeBaby();
    EXPECT_EQ(GameData::babiesMG, babies);
}

TEST(GlobalVariables, CreationZeroesTheCountersAndTheObjectSurvivesLoads) {
    TestWorld w;
    using game::GlobalVariables;
    // Counters and flags start away from their defaults, so the checks below can tell that
    // creating the component reset them.
    GlobalVariables::homeInterstitialCounter = 3;
    GlobalVariables::nextInterstitialCounter = 2;
    GlobalVariables::babyInterstitialCounter = 1;
    GlobalVariables::homeFlexiClosed = true;
    GlobalVariables::babySelectFlexiClosed = true;
    GlobalVariables::panelFirstTimeShown = true;
    // This scene creates no objects, so a "GlobalVariables" found after the load can only be the
    // one carried over.
    w.rt().RegisterScene("Other", [](engine::Runtime&, const std::string&) { return true; });

    auto* holder = w.rt().CreateObject("GlobalVariables");
    holder->AddComponent<GlobalVariables>();
    w.RunFrames(1);
    EXPECT_EQ(GlobalVariables::homeInterstitialCounter + GlobalVariables::nextInterstitialCounter +
                  GlobalVariables::babyInterstitialCounter,
              0);
    EXPECT_FALSE(GlobalVariables::homeFlexiClosed || GlobalVariables::babySelectFlexiClosed ||
                 GlobalVariables::panelFirstTimeShown);
    EXPECT_FALSE(GlobalVariables::applicationID.empty());

    w.rt().LoadScene("Other");
    w.RunFrames(2);
    EXPECT_EQ(w.rt().SceneName(), "Other");
    EXPECT_NE(w.rt().Find("GlobalVariables"), nullptr);
    EXPECT_NE(engine::TypeRegistry::Find("GlobalVariables"), nullptr);
}

TEST(GameData, TheButtonCountsShowAnInterstitialAndLogItsClose) {
    TestWorld w;
    auto* adverts = dynamic_cast<game::RecordingAdverts*>(&game::Adverts::Instance());
    ASSERT_NE(adverts, nullptr);
    // Holds the close back by a second, which separates showing from closing: nothing is logged
    // right after the clicks, and both closes are logged once 1.5 s have run.
    adverts->closeDelay = 1.0f;
    GameData::IncrementButtonNextClickedCount();
    GameData::IncrementButtonHomeClickedCount();
    // The first click on either button already shows an advert, one for Next and one for Home.
    EXPECT_EQ(adverts->Count("ShowInterstitial"), 2);
    EXPECT_EQ(w.LogCount("Interstitial Closed"), 0) << "not before the advert closes";
    w.RunFor(1.5f);
    EXPECT_EQ(w.LogCount("Interstitial Closed"), 2);
}
