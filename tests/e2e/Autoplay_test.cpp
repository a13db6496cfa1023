// The autoplay as a test of the whole game: every minigame completed for a table of seeds, a
// broken script noticed (and the run going on past it), and the player's limits that keep a
// script from hanging the run or reading a scene that is gone.

#include "autoplay/Driver.h"
#include "autoplay/Player.h"
#include "autoplay/ScriptRegistry.h"
#include "engine/core/Random.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/state/MinigameScenes.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using e2e::Playthrough;

namespace {

// The whole game under AddressSanitizer costs about five seconds a seed on one core: a few
// seeds here, among them two whose mosquito swats once landed on Home; `babycare --headless
// --autoplay --seeds 1-200` sweeps more.
class WholeAutoplay : public testing::TestWithParam<uint64_t> {};

TEST_P(WholeAutoplay, CompletesEveryMinigameOnceThenSumsUp) {
    Playthrough p{Playthrough::Start::NotYet};
    engine::Random::Seed(GetParam());
    autoplay::Driver driver(p.rt(), p.world.backend());
    EXPECT_EQ(driver.Run(), 0);
    const auto& lines = driver.Lines();
    ASSERT_EQ(lines.size(), 9u) << testing::PrintToString(lines);
    for (int m = 0; m < 8; ++m) {
        int count = static_cast<int>(std::count_if(lines.begin(), lines.end() - 1, [&](auto& l) {
            return game::MinigameScenes::IndexOf(l.substr(0, l.find(':'))) == m &&
                   l.find(": completed in ") != std::string::npos;
        }));
        EXPECT_EQ(count, 1) << "minigame " << m << ": " << testing::PrintToString(lines);
    }
    EXPECT_EQ(lines.back(), "autoplay: 8 of 8 minigames completed on a 1920x1080 screen");
    EXPECT_EQ(p.rt().SceneName(), "SelectMinigame");
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeAutoplay, testing::Values(1u, 19u, 80u));

// A script replaced for one test, put back after it.
class ReplacedScript {
public:
    ReplacedScript(const std::string& scene, autoplay::Script script)
        : scene_(scene), saved_(*autoplay::ScriptRegistry::Find(scene)) {
        autoplay::ScriptRegistry::Register(scene, std::move(script));
    }
    ~ReplacedScript() { autoplay::ScriptRegistry::Register(scene_, saved_); }

private:
    std::string scene_;
    autoplay::Script saved_;
};

TEST(AutoplayReport, ABrokenScriptFailsTheRunWithWhereItStoppedAndTheRunGoesOn) {
    // Made to fail at its first step.
    ReplacedScript broken(
        "Minigame 3", [](autoplay::Player& p) { return p.WaitActive("Canvas/NoSuchThing", 0.5f); });
    Playthrough p{Playthrough::Start::NotYet};
    autoplay::Driver driver(p.rt(), p.world.backend());
    EXPECT_EQ(driver.Run(), 1);
    const auto& lines = driver.Lines();
    auto stuck = std::find_if(lines.begin(), lines.end(),
                              [](auto& l) { return l.rfind("Minigame 3: ", 0) == 0; });
    ASSERT_NE(stuck, lines.end()) << testing::PrintToString(lines);
    EXPECT_EQ(stuck->rfind("Minigame 3: stuck at step 1 (wait for Canvas/NoSuchThing to be "
                           "shown), ",
                           0),
              0u)
        << *stuck;
    EXPECT_NE(stuck->find(" s into it: waited 0.5 s for Canvas/NoSuchThing"), std::string::npos)
        << *stuck;
    // Home led back to the selection screen and every other minigame was played.
    EXPECT_EQ(lines.back(), "autoplay: 7 of 8 minigames completed on a 1920x1080 screen");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](auto& l) { return l.find(": completed in ") != std::string::npos; }),
              7);
}

// A scene of two code-built screens for the player's limits: a Home button at the top left.
struct TinyGame {
    testing_support::TestWorld world;
    autoplay::Player p{world.rt(), world.backend()};

    TinyGame() {
        for (const char* name : {"Play", "Elsewhere"}) {
            world.rt().RegisterScene(name, [](engine::Runtime& r, const std::string&) {
                engine::SceneObject* cam = r.CreateObject("Main Camera");
                cam->SetLocalPosition({0, 0, -10});
                cam->AddComponent<engine::Camera>();
                engine::SceneObject* canvas = r.CreateObject("Canvas");
                canvas->AddComponent<engine::RectTransform>();
                canvas->AddComponent<engine::Canvas>();
                engine::SceneObject* home = r.CreateObject("ButtonHome", canvas);
                auto* rect = home->AddComponent<engine::RectTransform>();
                rect->SetSizeDelta({200, 200});
                rect->SetAnchoredPosition({-800, 400});
                home->AddComponent<engine::Image>();
                return true;
            });
        }
        EXPECT_TRUE(world.rt().LoadSceneNow("Play"));
        world.RunFrames(1);
    }
    // Runs the script under the player's watch: the reason it was stopped, or "" if it ended.
    std::string Halt(const std::function<void()>& script, float seconds = 2) {
        p.BeginScript(seconds, {"Canvas/ButtonHome"});
        std::string why;
        try {
            script();
        } catch (const autoplay::Player::Halted& h) {
            why = h.what();
        }
        p.EndScript();
        return why;
    }
};

TEST(AutoplayPlayer, StopsAScriptThatWouldSpinOrGoOnWhereItCannot) {
    using Script = std::function<void(TinyGame&)>;
    const std::pair<Script, std::string> cases[] = {
        // Waits that never end: its frames run out.
        {[](TinyGame& g) {
             for (;;) {
                 g.p.Wait(0.1f);
             }
         },
         "it ran out of time"},
        // A loop that asks without letting a frame run.
        {[](TinyGame& g) {
             for (;;) {
                 g.p.Find("Canvas");
             }
         },
         "it went on without letting a frame run"},
        // The run asked to end (a screenshot taken): no frame will run again.
        {[](TinyGame& g) {
             g.world.rt().Quit();
             for (;;) {
                 g.p.Wait(1);
             }
         },
         "the run was asked to end"},
        // Its scene replaced under it: stopped in that frame, before it reads the old scene.
        {[](TinyGame& g) {
             engine::SceneObject* canvas = g.p.Find("Canvas");
             g.world.rt().LoadScene("Elsewhere");
             g.p.Wait(0.5f);
             ADD_FAILURE() << "went on in a scene that is gone: " << canvas->Name();
         },
         "its scene was left for \"Elsewhere\""},
    };
    for (auto& [script, why] : cases) {
        SCOPED_TRACE(why);
        TinyGame g;
        EXPECT_EQ(g.Halt([&] { script(g); }), why);
    }
}

TEST(AutoplayPlayer, NeverPressesAWayOutOfTheScene) {
    TinyGame g;
    engine::SceneObject* home = g.p.Find("Canvas/ButtonHome");
    g.p.BeginScript(2, {"Canvas/ButtonHome"});
    // Aimed at a point that happens to be on Home, or at Home itself: a miss, said as such.
    EXPECT_FALSE(g.p.TapWorld(home->Position()));
    EXPECT_NE(g.p.stuck.find("would land on Canvas/ButtonHome"), std::string::npos) << g.p.stuck;
    EXPECT_FALSE(g.p.TapObject("Canvas/ButtonHome"));
    EXPECT_FALSE(g.p.DragWorld(home->Position(), {0, 0, 0}, 0.2f));
    EXPECT_FALSE(g.p.PointerDown());
    // Anywhere else is a tap.
    EXPECT_TRUE(g.p.TapWorld({0, 0, 0}));
    g.p.EndScript();
    // The driver itself may press Home (a stuck script's way back).
    EXPECT_TRUE(g.p.TapObject("Canvas/ButtonHome"));
}

} // namespace
