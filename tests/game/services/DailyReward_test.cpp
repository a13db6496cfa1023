// The daily reward ladder: what a stored visit and day give, the visit time's one text form,
// and collecting on the real home screen.

#include "game/services/DailyRewards.h"
#include "game/services/EscapeButtonManager.h"
#include "tests/game/screens/ScreenFixture.h"

using namespace game;
using screens_test::Screens;

namespace {

TEST(Clock, TheVisitTimeReadsBackExactlyAndNothingElseReads) {
    // The second and third moments are edge cases: the last second of a year, and midnight on a
    // leap day, where every time field is zero.
    for (LocalDateTime t :
         {LocalDateTime{2024, 5, 10, 9, 30, 0}, LocalDateTime{1999, 12, 31, 23, 59, 59},
          LocalDateTime{2024, 2, 29, 0, 0, 0}}) {
        EXPECT_EQ(Clock::Parse(Clock::Format(t)), t) << Clock::Format(t);
    }
    // One-digit fields are padded with zeros, so the text has a fixed width of 19 characters.
    EXPECT_EQ(Clock::Format({2024, 5, 1, 7, 5, 3}), "2024-05-01T07:05:03");
    // Several entries have the right length and fail on a single point: a space for the T, 30
    // February, 29 February outside a leap year, month 13, hour 24, a letter as the last digit, a
    // minus sign in the year. The one ending in Z is a valid time with one character too many.
    for (const char* bad : {"", "garbage", "05/10/2024 09:30:00", "Fri May 10 09:30:00 2024",
                            "2024-05-10 09:30:00", "2024-02-30T10:00:00", "2023-02-29T10:00:00",
                            "2024-13-01T10:00:00", "2024-05-10T24:00:00", "2024-05-10T09:30:0x",
                            "2024-05-10T09:30:00Z", "-024-05-10T09:30:00"}) {
        EXPECT_FALSE(Clock::Parse(bad).has_value()) << bad;
    }
}

TEST(DailyRewards, WhatTheStoredVisitGives) {
    struct Case {
        const char* what;
        const char* visit; // nullptr: no record
        int level;         // stored "LevelReward"; -100: none
        bool due;
        int day;
        bool visitReplaced;
        int storedLevel; // "LevelReward" after the test
    };
    // The rows take 10 May 2024 as today. A visit yesterday gives the stored level plus one (2
    // gives day 3), but a stored 6, 9 or -3 gives day 1. An older or unreadable visit also gives
    // day 1. A visit earlier today keeps its level and is not due; one in the future gives nothing
    // and resets the stored level to 0. In the other rows the check leaves the stored level alone,
    // since only collecting moves it on.
    const Case cases[] = {
        {"first run", nullptr, -100, true, 1, true, 0},
        {"garbage", "garbage", 3, true, 1, true, 3},
        {"empty", "", 3, true, 1, true, 3},
        {"locale text", "10/05/2024 09:30:00", 2, true, 1, true, 2},
        {"yesterday", "2024-05-09T21:00:00", 2, true, 3, false, 2},
        {"yesterday after day 6", "2024-05-09T21:00:00", 6, true, 1, false, 6},
        {"two days ago", "2024-05-08T09:00:00", 4, true, 1, false, 4},
        {"earlier today", "2024-05-10T06:00:00", 4, false, 4, false, 4},
        {"a week ahead", "2024-05-17T09:00:00", 4, false, 0, true, 0},
        {"day 9 stored", "2024-05-09T21:00:00", 9, true, 1, false, 9},
        {"day -3 stored", "2024-05-09T21:00:00", -3, true, 1, false, -3},
        {"over a month end", "2024-04-30T12:00:00", 1, false, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screens s;
        // With the clock on 1 May, the visit of 30 April is yesterday although the day number
        // falls from 30 to 1. This row expects a due reward of day 2, set by monthEnd below in
        // place of the row's own due and day.
        if (std::string(c.what) == "over a month end") {
            s.now = {2024, 5, 1, 8, 0, 0};
        }
        if (c.visit) {
            Preferences::SetString("VremeIzlaska", c.visit);
        }
        if (c.level != -100) {
            Preferences::SetInt("LevelReward", c.level);
        }
        DailyRewards* reward = s.rt().CreateObject("DailyReward")->AddComponent<DailyRewards>();
        const bool due = reward->TestDailyRewards();
        const bool monthEnd = std::string(c.what) == "over a month end";
        EXPECT_EQ(due, monthEnd ? true : c.due);
        EXPECT_EQ(DailyRewards::LevelReward, monthEnd ? 2 : c.day);
        const std::string nowText = Clock::Format(s.now);
        // Equal texts mean the check wrote the present moment over the stored visit, which it does
        // for a missing, unreadable or future one.
        EXPECT_EQ(Preferences::GetString("VremeIzlaska") == nowText, c.visitReplaced);
        EXPECT_EQ(Preferences::GetInt("LevelReward"), c.storedLevel);
    }
}

TEST(DailyRewards, ConsecutiveDaysClimbTheLadderAndWrapAfterSix) {
    Screens s;
    std::vector<int> days;
    for (int d = 0; d < 8; ++d) {
        // The eight days run from 28 May to 4 June: d = 3 is the 31st, and d = 4 gives day 4 - 3 =
        // 1, with the month set to 6 below.
        s.now = {2024, 5, 28 + d > 31 ? d - 3 : 28 + d, 20, 0, 0};
        if (28 + d > 31) {
            s.now.month = 6;
        }
        DailyRewards* reward = s.rt().CreateObject("DailyReward")->AddComponent<DailyRewards>();
        ASSERT_TRUE(reward->TestDailyRewards()) << d;
        days.push_back(DailyRewards::LevelReward);
        // Collecting stores the visit and the level, so the next pass finds a visit from yesterday
        // and climbs one day.
        reward->Collect();
        // The stored visit reads back as this very moment.
        EXPECT_EQ(Clock::Parse(Preferences::GetString("VremeIzlaska")), s.now);
        s.rt().Destroy(reward->Object());
        s.world.RunFrames(1);
    }
    EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2}));
}

TEST(DailyRewards, CollectOnTheHomeScreenCountsUpOncePaysOnceAndCloses) {
    struct Case {
        const char* what;
        bool byBackKey;
        const char* startText;
    };
    for (Case c : {Case{"button", false, "0"}, Case{"back key", true, "0"},
                   Case{"display not a number", false, "lots"}}) {
        SCOPED_TRACE(c.what);
        Screens s;
        // Yesterday's visit with level 2 makes this day 3, worth 30.
        Preferences::SetString("VremeIzlaska", "2024-05-09T18:00:00");
        Preferences::SetInt("LevelReward", 2);
        s.Boot();
        s.Load("HomeScene");
        Text* money = s.Find("Canvas/PopUps/DailyReward/AnimationHolder/Body/MoneyHolder/MoneyText")
                          ->GetComponent<Text>();
        // The count starts from the number on display, and text that is no number counts as 0, so
        // all three cases expect the same sums.
        money->text = c.startText;
        s.world.RunFor(2.0f);
        Animator* anim = s.Find("Canvas/PopUps/DailyReward")->GetComponent<Animator>();
        ASSERT_TRUE(anim->GetBool("IsOpen"));
        EXPECT_EQ(s.Find("Day3/NumberText")->GetComponent<Text>()->text, "30");
        EXPECT_EQ(s.Find("Day6/NumberText")->GetComponent<Text>()->text, "60");
        EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.back(), "CloseDailyReward");
        // Days 1 to 3 are marked, day 4 is not.
        EXPECT_EQ(s.Find("Day3")->GetComponent<Animator>()->CurrentStateName(), "Marked");
        EXPECT_EQ(s.Find("Day4")->GetComponent<Animator>()->CurrentStateName(), "Waiting");

        if (c.byBackKey) {
            s.world.backend().BackKey();
        } else {
            s.TapUi(250, -250);
        }
        // The level is stored at the press, before the count has finished.
        EXPECT_EQ(Preferences::GetInt("LevelReward"), 3);
        // Ten steps of 3, 0.07 s apart.
        EXPECT_EQ(money->text, "3");
        s.world.RunFor(0.35f);
        // The first step came with the press and five more fit into 0.35 s, so 6 * 3 = 18.
        EXPECT_EQ(money->text, "18");
        // The other way to collect changes nothing now.
        s.TapUi(250, -250);
        s.world.RunFor(1.0f);
        EXPECT_EQ(money->text, "30");
        EXPECT_FALSE(anim->GetBool("IsOpen"));
        EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack,
                  std::vector<std::string>{"ExitGame"});
        // Opening the store again reads the file, which shows that collecting saved to disk and
        // not just to memory.
        PreferenceStore::Instance().Open(s.world.PrefsDir());
        EXPECT_EQ(Preferences::GetString("VremeIzlaska"), Clock::Format(s.now));
        EXPECT_EQ(Preferences::GetInt("LevelReward"), 3);
    }
}

TEST(DailyRewards, GoingToTheBackgroundRecordsTheVisit) {
    Screens s;
    DailyRewards* reward = s.rt().CreateObject("DailyReward")->AddComponent<DailyRewards>();
    (void)reward;
    // The frame lets the component start before the pause reaches it.
    s.world.RunFrames(1);
    s.rt().SetPaused(true);
    PreferenceStore::Instance().Open(s.world.PrefsDir());
    EXPECT_EQ(Preferences::GetString("VremeIzlaska"), Clock::Format(s.now));
}

} // namespace
