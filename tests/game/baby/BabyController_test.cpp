/*
 * Drives the baby prefab through the mood methods of BabyController and checks what follows in the
 * animator, the sound play log and the world's log. A test calls a mood, then advances game time
 * with RunFrames or RunFor, because delayed calls such as the loud cry come due only as time
 * passes. Delays and idle variants are random, so the checks use ranges and sets of states, often
 * over several seeds. Each case gets a fresh BabyFixture, so no mood or sound carries over from
 * the one before.
 */
#include "tests/game/baby/BabyFixture.h"

#include <functional>
#include <set>

using namespace game;
using baby_test::BabyFixture;

namespace {

// The mood picks one of three variants at random, so a test can ask only for membership in the
// group.
bool IsHappyIdle(const std::string& s) {
    return s == "BabyHappyIdle" || s == "BabyHappyIdle2" || s == "BabyHappyIdle3";
}
// The loud cry, BabyCryOpenMouth, is not counted as an idle; a test that runs long enough to meet
// it has to accept it separately.
bool IsCryingIdle(const std::string& s) {
    return s == "BabyCryingIdle" || s == "BabyCryingIdle2" || s == "BabyCryingIdle3";
}

} // namespace

TEST(BabyController, EveryMoodReachesItsStateWithoutAssetComplaints) {
    struct Case {
        const char* name;
        // A function and not a single method pointer, because a case may need more than one call,
        // as brushing does.
        std::function<void(BabyController&)> mood;
        std::function<bool(const std::string&)> state;
    };
    // Builds a predicate for one exact state name. It keeps just the pointer, which is fine for
    // the string literals passed in below.
    auto is = [](const char* want) { return [want](const std::string& s) { return s == want; }; };
    const Case cases[] = {
        {"BabyIdle", [](BabyController& b) { b.BabyIdle(); }, IsHappyIdle},
        {"BabyCryingIdle", [](BabyController& b) { b.BabyCryingIdle(); }, IsCryingIdle},
        {"BabyCryOpenMouth", [](BabyController& b) { b.BabyCryOpenMouth(); },
         is("BabyCryOpenMouth")},
        {"BabySmile", [](BabyController& b) { b.BabySmile(); }, is("BabySmile")},
        {"BabySleepy", [](BabyController& b) { b.BabySleepy(); }, is("Sleepy")},
        {"BabySleepy2", [](BabyController& b) { b.BabySleepy2(); }, is("Sleepy2")},
        {"BabySleeping", [](BabyController& b) { b.BabySleeping(); }, is("Sleeping")},
        {"BabyBath", [](BabyController& b) { b.BabyBath(); }, is("BabyBath")},
        {"BabyWaitToEat", [](BabyController& b) { b.BabyWaitToEat(); }, is("BabyWaitEatAnimation")},
        {"BabyEat", [](BabyController& b) { b.BabyEat(); }, is("BabyEatAnimation")},
        {"BabyWaitToBrushTeeth", [](BabyController& b) { b.BabyWaitToBrushTeeth(); },
         is("BrushTeethWait")},
        {"BabyBrushTeeth",
         [](BabyController& b) {
             // The waiting mood comes first, so that brushing is entered from it; both calls fall
             // in the same frame.
             b.BabyWaitToBrushTeeth();
             b.BabyBrushTeeth(true);
         },
         is("BrushTeeth")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BabyFixture f;
        // The streamed front() is evaluated only when the check fails, that is, when the list has
        // an element. The same holds for the log check below.
        ASSERT_TRUE(f.errors.empty()) << f.errors.front();
        // The tissues destroy the scene's one "CleanWithTissue"; the rig must not add another.
        EXPECT_EQ(f.world.rt().Find("CleanWithTissue"), nullptr);
        c.mood(f.Controller());
        // Two frames are far less than the 1.5 s before the earliest loud cry, so the crying case
        // is still in one of its idles.
        f.world.RunFrames(2);
        EXPECT_TRUE(c.state(f.Anim().CurrentStateName())) << f.Anim().CurrentStateName();
        EXPECT_TRUE(f.world.LogLines().empty()) << f.world.LogLines().front();
    }
}

TEST(BabyController, CryingBabyCriesOutLoudOnItsOwn) {
    // First loud cry 1.5 to 4 s after the mood, then every 4.5 to 12 s, the sound restarted
    // 0.1 s after each; one frame (1/60 s) of slack either way.
    const double slack = 1.0 / 60 + 1e-6;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        BabyFixture f(seed);
        double t0 = f.world.rt().Time();
        f.Controller().BabyCryingIdle();
        // Even with the longest delays, cries sound at about 4.1, 16.1, 28.1, 40.1 and 52.1 s, so
        // a minute holds at least five.
        f.world.RunFor(60);
        auto cries = BabyFixture::PlayTimes();
        ASSERT_GE(cries.size(), 5u);
        // The log records the restarted sound, not the loud cry itself, so 0.1 s is added to both
        // limits: 1.6 and 4.1. The gaps below need no such shift, since both ends carry it.
        EXPECT_GE(cries[0] - t0, 1.6 - slack);
        EXPECT_LE(cries[0] - t0, 4.1 + slack);
        for (size_t i = 1; i < cries.size(); ++i) {
            EXPECT_GE(cries[i] - cries[i - 1], 4.5 - slack);
            EXPECT_LE(cries[i] - cries[i - 1], 12 + slack);
        }
        EXPECT_TRUE(f.Anim().GetBool("bCrying"));
        std::string s = f.Anim().CurrentStateName();
        // The minute may end in the middle of a loud cry, so the open mouth is accepted too.
        EXPECT_TRUE(IsCryingIdle(s) || s == "BabyCryOpenMouth") << s;
    }
}

TEST(BabyController, OnlyBrushingAndTheIdleHooksLeaveTheCryingTimerRunning) {
    struct Case {
        const char* name;
        std::function<void(BabyController&)> mood;
        // Stands for two things: that a cry is heard afterwards and that the next one is still
        // scheduled.
        bool keepsCrying;
    };
    const Case cases[] = {
        {"BabyIdle", [](BabyController& b) { b.BabyIdle(); }, false},
        {"BabySmile", [](BabyController& b) { b.BabySmile(); }, false},
        {"BabySleepy", [](BabyController& b) { b.BabySleepy(); }, false},
        {"BabySleepy2", [](BabyController& b) { b.BabySleepy2(); }, false},
        {"BabySleeping", [](BabyController& b) { b.BabySleeping(); }, false},
        {"BabyBath", [](BabyController& b) { b.BabyBath(); }, false},
        {"BabyWaitToEat", [](BabyController& b) { b.BabyWaitToEat(); }, false},
        {"BabyEat", [](BabyController& b) { b.BabyEat(); }, false},
        {"BabyWaitToBrushTeeth", [](BabyController& b) { b.BabyWaitToBrushTeeth(); }, false},
        {"BabyBrushTeeth", [](BabyController& b) { b.BabyBrushTeeth(true); }, true},
        {"AnimHappyCompleted", [](BabyController& b) { b.AnimHappyCompleted(); }, true},
        {"AnimCryingCompleted", [](BabyController& b) { b.AnimCryingCompleted(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BabyFixture f;
        f.Controller().BabyCryingIdle();
        f.world.RunFor(1.0f); // within 1.5 s: no loud cry yet
        c.mood(f.Controller());
        // A timer that survives fires at most 4 s after the crying mood began, so 13 s more is
        // ample for the cry to be heard.
        f.world.RunFor(13);
        EXPECT_EQ(!BabyFixture::PlayTimes().empty(), c.keepsCrying);
        // A loud cry schedules the next one, so a running timer is still pending after it has
        // sounded.
        EXPECT_EQ(f.Controller().IsCallPending("BabyCryOpenMouth"), c.keepsCrying);
    }
}

TEST(BabyController, EatingRestartsTheChewSound) {
    BabyFixture f;
    double t0 = f.world.rt().Time();
    f.Controller().BabyEat();
    f.world.RunFor(0.5f);
    auto chews = BabyFixture::PlayTimes("BabyChew");
    ASSERT_EQ(chews.size(), 1u);
    EXPECT_NEAR(chews[0] - t0, 0.1, 1.0 / 60 + 1e-6);
    // Leaving the scene stops both baby sounds.
    int registered = 0;
    // The assignment binds last, so each entry adds 1 if it is either of the two sounds and 0
    // otherwise. BabyCry is expected in the list although only the chewing was played.
    for (auto& s : f.sounds->listStopSoundOnExit) {
        registered += s == f.sounds->BabyChew.Get() || s == f.sounds->BabyCry.Get();
    }
    EXPECT_EQ(registered, 2);
}

TEST(BabyController, IdlesVaryThemselvesThroughHappyAndSpeed) {
    for (uint64_t seed : {11u, 12u, 13u, 14u}) {
        SCOPED_TRACE(seed);
        BabyFixture f(seed);
        f.Controller().BabyIdle();
        // "Happy" names the idle that was played.
        std::string s = f.Anim().CurrentStateName();
        // Read before any frame runs: the state and the parameter must agree as soon as BabyIdle
        // returns.
        int happy = f.Anim().GetInteger("Happy");
        EXPECT_EQ(s, happy == 1   ? "BabyHappyIdle"
                     : happy == 2 ? "BabyHappyIdle2"
                                  : "BabyHappyIdle3");
        // The first idle's speed stays within 0.9 to 1.2; the loop below allows later ones to go
        // down to 0.8.
        EXPECT_GE(f.Anim().speed, 0.9f);
        EXPECT_LE(f.Anim().speed, 1.2f);

        // Each idle's end picks the next variant and a new speed.
        std::set<std::string> states;
        std::set<float> speeds;
        // Thirty seconds at 60 frames per second, sampled on each frame so that no state or speed
        // in between is missed.
        for (int i = 0; i < 60 * 30; ++i) {
            f.world.RunFrames(1);
            states.insert(f.Anim().CurrentStateName());
            speeds.insert(f.Anim().speed);
            ASSERT_GE(f.Anim().speed, 0.8f);
            ASSERT_LE(f.Anim().speed, 1.2f);
        }
        // Two of the three variants are enough, since random picks may leave one out.
        EXPECT_GE(states.size(), 2u);
        EXPECT_GE(speeds.size(), 5u);
        for (const auto& st : states) {
            EXPECT_TRUE(IsHappyIdle(st)) << st;
        }
        EXPECT_TRUE(f.world.LogLines().empty());
    }
}

TEST(BabyController, SelectionScreenShowsEachMinigamesProblemAndMood) {
    enum Mood { Happy, Crying, Sleepy };
    struct Case {
        int minigame;
        std::set<std::string> shown; // of the overlays below
        Mood mood;
    };
    const std::vector<std::string> overlays = {"BabyClothes", "Bib",  "RedSpots1", "RedSpots2",
                                               "BabyDiaper",  "Dirt", "CleanNose", "Poop"};
    const Case cases[] = {
        {0, {"BabyClothes", "BabyDiaper", "Dirt"}, Crying},
        {1, {"BabyDiaper"}, Happy},
        {2, {"BabyClothes"}, Sleepy},
        {3, {"RedSpots1", "RedSpots2", "BabyDiaper", "CleanNose", "Poop"}, Crying},
        {4, {"Bib", "BabyDiaper"}, Crying},
        {5, {"BabyClothes", "BabyDiaper"}, Happy},
        {6, {"BabyDiaper"}, Sleepy},
        {7, {"BabyClothes"}, Crying},
        // Not a minigame: the outfit stays as the rig was saved, the baby is happy.
        {8, {"BabyClothes", "BabyDiaper"}, Happy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minigame);
        BabyFixture f;
        // The first argument chooses the appearance, confirmed at the end by the head sprite from
        // Baby2; the second is the minigame, counted from 0.
        f.Controller().SelectMinigame_SetBaby(2, c.minigame);
        f.world.RunFrames(1);
        for (const auto& o : overlays) {
            // Checks both directions: an overlay missing from the case's set must be inactive, so
            // one left on by mistake fails too.
            EXPECT_EQ(f.Part(o).ActiveSelf(), c.shown.count(o) == 1) << o;
        }
        std::string s = f.Anim().CurrentStateName();
        switch (c.mood) {
        case Happy:
            EXPECT_TRUE(IsHappyIdle(s)) << s;
            break;
        case Crying:
            EXPECT_TRUE(IsCryingIdle(s)) << s;
            // The pending call shows that the whole crying mood was started, not just its
            // animation.
            EXPECT_TRUE(f.Controller().IsCallPending("BabyCryOpenMouth"));
            break;
        case Sleepy:
            EXPECT_EQ(s, "Sleepy");
            break;
        }
        EXPECT_EQ(f.Part("Head").GetComponent<Image>()->sprite->name, "baby/Baby2/00_Head");
    }
}

TEST(BabyController, WithoutASoundServiceTheMoodsStillRun) {
    BabyFixture f(1234, false);
    ASSERT_EQ(SoundManager::Instance(), nullptr);
    f.Controller().BabyCryingIdle();
    // The first loud cry comes by 4 s and the second by 16 s, so at least two fall due with no
    // service to play them.
    f.world.RunFor(20);
    f.Controller().BabyEat();
    f.world.RunFor(1);
    EXPECT_TRUE(BabyFixture::PlayTimes().empty());
    EXPECT_EQ(f.Anim().CurrentStateName(), "BabyEatAnimation");
}

TEST(BabyController, LeavingTheSceneCancelsACryThatIsAboutToSound) {
    // Leaving a minigame: its buttons cancel the baby's delayed calls, and the service's exit
    // stop cancels the restart of BabyCry that a loud cry has just scheduled.
    BabyFixture f;
    f.Controller().BabyCryingIdle();
    // Stops short of 1.5 s so that no cry has come by itself; the one made by hand next is then
    // the only one with a restart waiting.
    f.world.RunFor(1.4f);
    f.Controller().BabyCryOpenMouth();
    f.Controller().CancelCalls();
    f.sounds->StopActiveSoundsOnExitAndClearList();
    // Longer than the 12 s between cries, so either a leftover restart or a leftover next cry
    // would have reached the log.
    f.world.RunFor(15);
    EXPECT_TRUE(BabyFixture::PlayTimes().empty());
}
