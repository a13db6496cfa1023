/*
 * Puts the parental gate through its right answer, its wrong ones and its ways of closing, using
 * taps on the key centres that the gate itself reports. An ask goes through the runtime's OpenUrl
 * and needs one frame before the gate is up. From there the challenge digits tapped in order send
 * the address to the recorded list, and anything else closes the gate with the list still empty.
 * The fixture keeps one gate for a whole test, so each round has to leave it closed before the
 * next ask.
 */
#include "game/overlays/HouseOverlays.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace game;
using testing_support::TestWorld;

namespace {

// The gate on the headless backend, driven by the pointer as a grown-up (or a child) would.
struct Gate : ::testing::Test {
    TestWorld world;
    std::vector<std::string> opened;
    HouseOverlays overlays{world.rt(), world.backend().Overlays(),
                           [this](const std::string& url) { opened.push_back(url); }, 77};
    // Refers into overlays, so it has to be declared after it.
    ParentalGate& gate = overlays.Gate();

    // The gate reports its points with y down and the headless pointer takes them with y up, so
    // gate points pass through here before a tap.
    Vec2 Up(Vec2 p) { return {p.x, static_cast<float>(world.rt().ScreenHeight()) - p.y}; }
    void Ask() {
        world.rt().OpenUrl("https://example.org/app");
        world.RunFrames(1);
        ASSERT_TRUE(gate.IsShown());
    }
    void TapDigit(int digit) { world.backend().Tap(Up(gate.KeyCentre(digit))); }
    // Gives a digit that differs from the right one and still has a key: 3 gives 4, and 9 wraps
    // round to 0.
    int WrongDigit(int right) { return (right + 1) % 10; }
};

TEST_F(Gate, TheNumbersWrittenAsWordsTappedInOrderOpenTheAddress) {
    Ask();
    const auto challenge = gate.Challenge();
    std::string words;
    for (int i = 0; i < ParentalGate::kDigits; ++i) {
        words += (i ? " - " : "") + std::string(ParentalGate::DigitWord(challenge[i]));
    }
    EXPECT_EQ(gate.ChallengeWords(), words);
    // A tap on the card between the keys, and a press that slides off its key, count for
    // nothing either way.
    Vec2 centre = Up(gate.Screen() * 0.5f + Vec2{0, -300});
    world.backend().Tap(centre);
    world.backend().Press(Up(gate.KeyCentre(WrongDigit(challenge[0]))));
    world.backend().MoveTo(centre);
    world.backend().Release();
    EXPECT_TRUE(gate.IsShown());
    EXPECT_EQ(gate.Entered(), 0);
    for (int i = 0; i < ParentalGate::kDigits; ++i) {
        TapDigit(challenge[i]);
        // The count goes up by one with each right digit and is back at 0 after the last, because
        // the gate has closed by then.
        EXPECT_EQ(gate.Entered(), i + 1 < ParentalGate::kDigits ? i + 1 : 0);
    }
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/app"});
    EXPECT_FALSE(gate.IsShown());
}

TEST_F(Gate, EveryOtherWayClosesItAndNothingOpens) {
    struct Case {
        const char* name;
        std::function<void(Gate&)> act;
    };
    const Case cases[] = {
        {"a wrong digit first", [](Gate& t) { t.TapDigit(t.WrongDigit(t.gate.Challenge()[0])); }},
        {"a wrong digit last",
         [](Gate& t) {
             // Stops one digit short, so the wrong tap that follows falls on the last place.
             for (int i = 0; i + 1 < ParentalGate::kDigits; ++i) {
                 t.TapDigit(t.gate.Challenge()[i]);
             }
             t.TapDigit(t.WrongDigit(t.gate.Challenge()[ParentalGate::kDigits - 1]));
         }},
        {"a digit twice",
         [](Gate& t) {
             // A challenge has no digit twice, so repeating the first digit is a wrong second
             // digit.
             t.TapDigit(t.gate.Challenge()[0]);
             t.TapDigit(t.gate.Challenge()[0]);
         }},
        {"the close button",
         [](Gate& t) { t.world.backend().Tap(t.Up(t.gate.CloseButtonCentre())); }},
        {"a tap beside the card",
         [](Gate& t) {
             t.world.backend().Tap({5, 5});
         }},
        {"the back key", [](Gate& t) { t.world.backend().BackKey(); }},
        {"20 seconds",
         [](Gate& t) {
             // A right digit is entered first, so the limit is tried on a half-finished answer.
             // The two runs add up to the limit plus 0.1 s.
             t.TapDigit(t.gate.Challenge()[0]);
             t.world.RunFor(ParentalGate::kTimeLimit - 1.0f);
             EXPECT_TRUE(t.gate.IsShown()) << "still time";
             t.world.RunFor(1.1f);
         }},
    };
    for (const Case& c : cases) {
        Ask();
        c.act(*this);
        EXPECT_FALSE(gate.IsShown()) << c.name;
        // Whatever is tapped now is the game's again, and nothing opens.
        for (int digit : gate.Challenge()) {
            TapDigit(digit);
        }
        EXPECT_TRUE(opened.empty()) << c.name;
        EXPECT_FALSE(gate.IsShown()) << c.name;
    }
}

TEST_F(Gate, EachAskBringsANewChallengeOnANewPad) {
    std::set<std::string> challenges, pads;
    for (int i = 0; i < 20; ++i) {
        Ask();
        std::set<int> digits(gate.Challenge().begin(), gate.Challenge().end());
        EXPECT_EQ(digits.size(), size_t{ParentalGate::kDigits}) << "no digit twice";
        challenges.insert(gate.ChallengeWords());
        std::string pad;
        for (int d = 0; d < 10; ++d) {
            // KeyAt has to undo KeyCentre for all ten digits, wherever this pad has put them.
            EXPECT_EQ(gate.KeyAt(gate.KeyCentre(d)), d);
            pad += std::to_string(static_cast<int>(gate.KeyCentre(d).x)) + ",";
        }
        pads.insert(pad);
        world.backend().BackKey();
    }
    // The sets drop repeats, so 18 out of 20 leaves room for two chance repeats.
    EXPECT_GE(challenges.size(), 18u);
    EXPECT_GE(pads.size(), 18u);
}

} // namespace
