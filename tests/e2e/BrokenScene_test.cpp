// A scene file that goes missing or breaks while the game runs: the transition that asks for it
// does not leave the child behind a closed cover. The game's own assets, seen through a
// temporary folder in which some scene files are broken.

#include "engine/assets/Assets.h"
#include "game/services/BlockClicks.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using e2e::Playthrough;
using namespace game;
namespace fs = std::filesystem;

namespace {

// The game's assets under a temporary root: every folder and file a link to the real one, but
// scenes/ a folder of links of its own, so that a scene file can be broken or removed.
class AssetCopy {
public:
    AssetCopy() : real_(engine::AssetRoot()) {
        root_ = fs::temp_directory_path() /
                ("babycare-broken-scene-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        for (const auto& e : fs::directory_iterator(real_)) {
            if (e.path().filename() != "scenes") {
                fs::create_symlink(e.path(), root_ / e.path().filename());
            }
        }
        for (const auto& e : fs::directory_iterator(real_ / "scenes")) {
            fs::create_symlink(e.path(), root_ / "scenes" / e.path().filename());
        }
        engine::SetAssetRoot(root_);
    }
    ~AssetCopy() {
        engine::SetAssetRoot(real_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    AssetCopy(const AssetCopy&) = delete;
    AssetCopy& operator=(const AssetCopy&) = delete;

    void Remove(const std::string& scene) { fs::remove(File(scene)); }
    void Mend(const std::string& scene) {
        fs::remove(File(scene));
        fs::create_symlink(real_ / "scenes" / (scene + ".json"), File(scene));
    }
    void Corrupt(const std::string& scene) {
        fs::remove(File(scene));
        std::ofstream(File(scene)) << "{\"objects\": [{\"name\": ";
    }
    // The real file with one more root at its end whose field names no object: found only once
    // the whole file is built.
    void BreakLast(const std::string& scene) {
        std::ifstream in(real_ / "scenes" / (scene + ".json"));
        nlohmann::json doc = nlohmann::json::parse(in);
        doc["objects"].push_back(
            {{"name", "Late"},
             {"components", {{{"type", "LevelTransition"}, {"anim", "Nowhere"}}}}});
        fs::remove(File(scene));
        std::ofstream(File(scene)) << doc.dump();
    }

private:
    fs::path File(const std::string& scene) const { return root_ / "scenes" / (scene + ".json"); }
    fs::path real_, root_;
};

// Open for the child: the cover gone and clicks taken again.
bool Playable(Playthrough& p) {
    BlockClicks* b = BlockClicks::Instance();
    bool blocked = b && b->BlockAll && b->BlockAll->blocksRaycasts;
    return !p.Active("TransitionImageC") && !blocked;
}

} // namespace

// The child taps the baby of a minigame on the selection screen. Each row breaks scene files
// (some only once the selection screen stands, as a file that breaks during play) and says
// where the game goes: back to the screen the transition left, else home, each tried once,
// with nowhere left giving up after those tries instead of trying again and again; a broken
// cover's scene is skipped.
TEST(BrokenScene, ATransitionToASceneThatCannotLoadGoesOnToAScreenThatWorks) {
    struct Case {
        const char* what;
        std::vector<std::string> corrupt, missing, brokenAfterStart;
        std::string landsOn;         // empty: nowhere left
        std::string reason;          // the failure's log line, with the scene and why
        std::string move;            // what the transition said it does
        std::string brokenLast = ""; // a scene file broken in its last object (BreakLast)
        int pieces = 0;              // a frame's share of a scene's build; 0: at once
    };
    const Case cases[] = {
        {"a corrupt scene file",
         {"Minigame 2"},
         {},
         {},
         "SelectMinigame",
         "Scene failed to load: Minigame 2 (scenes/Minigame 2.json:1:23: JSON syntax error",
         R"(Transition: "Minigame 2" could not be loaded: back to "SelectMinigame")"},
        {"a missing scene file",
         {},
         {"Minigame 2"},
         {},
         "SelectMinigame",
         R"(Scene failed to load: Minigame 2 (scenes/Minigame 2.json: no scene file named)",
         R"(Transition: "Minigame 2" could not be loaded: back to "SelectMinigame")"},
        {"the screen it left broken too",
         {"Minigame 2"},
         {},
         {"SelectMinigame"},
         "HomeScene",
         R"(Scene failed to load: SelectMinigame (scenes/SelectMinigame.json: no scene file)",
         R"(Transition: "SelectMinigame" could not be loaded: back to "HomeScene")"},
        {"every way back broken",
         {"Minigame 2"},
         {},
         {"SelectMinigame", "HomeScene"},
         "",
         R"(Scene failed to load: HomeScene (scenes/HomeScene.json: no scene file)",
         R"(Transition: "HomeScene" could not be loaded and there is no screen left to go back)"},
        {"a file broken in its last object, built over frames",
         {},
         {},
         {},
         "SelectMinigame",
         R"(Scene failed to load: Minigame 2 (scenes/Minigame 2.json: Late: LevelTransition.anim: no object at "Nowhere"))",
         R"(Transition: "Minigame 2" could not be loaded: back to "SelectMinigame")",
         "Minigame 2",
         40},
        {"the cover's scene missing",
         {},
         {"TransitionScene"},
         {},
         "Minigame 2",
         R"(Scene failed to load: TransitionScene (scenes/TransitionScene.json: no scene file)",
         R"(Transition: the cover's scene could not be loaded: straight on to "Minigame 2")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetCopy assets;
        for (const std::string& s : c.corrupt) {
            assets.Corrupt(s);
        }
        for (const std::string& s : c.missing) {
            assets.Remove(s);
        }
        if (!c.brokenLast.empty()) {
            assets.BreakLast(c.brokenLast);
        }
        Playthrough p;
        p.rt().sceneBuildPiecesPerFrame = c.pieces;
        ASSERT_NO_FATAL_FAILURE(Playthrough::OfferInMiddleSlot("Minigame 2"));
        ASSERT_TRUE(p.rt().LoadSceneNow("SelectMinigame"));
        p.world.RunFor(2.5f);
        ASSERT_TRUE(Playable(p));
        for (const std::string& s : c.brokenAfterStart) {
            assets.Remove(s);
        }
        p.world.ClearLog();
        p.world.backend().Tap({960, 440});

        // The cover closes, then each scene tried takes a frame or two.
        p.world.RunFor(2.0f);
        const auto log = ::testing::PrintToString(p.world.LogLines());
        EXPECT_TRUE(p.world.LogContains(c.reason)) << log;
        EXPECT_TRUE(p.world.LogContains(c.move)) << log;
        if (c.landsOn.empty()) {
            p.world.RunFor(10.0f);
            EXPECT_EQ(p.world.LogCount("Scene failed to load: "), 3) << log;
            continue;
        }
        ASSERT_TRUE(p.WaitForScene(c.landsOn));
        for (int frame = 0; frame < 300 && !Playable(p); ++frame) {
            p.world.RunFrames(1);
        }
        EXPECT_TRUE(Playable(p)) << "the cover stays closed on " << c.landsOn;
        const int failures = p.world.LogCount("Scene failed to load: ");
        p.world.RunFor(5.0f);
        EXPECT_EQ(p.world.LogCount("Scene failed to load: "), failures) << "tried again";
    }
}

// The screen the game went back to takes the child's taps, and the scene, once its file is
// mended, loads on the next try: nothing remembers it as broken.
TEST(BrokenScene, TheScreenItWentBackToTakesTapsAndAMendedFileLoads) {
    AssetCopy assets;
    assets.Corrupt("Minigame 2");
    Playthrough p;
    ASSERT_NO_FATAL_FAILURE(Playthrough::OfferInMiddleSlot("Minigame 2"));
    ASSERT_TRUE(p.rt().LoadSceneNow("SelectMinigame"));
    p.world.RunFor(2.5f);
    p.world.backend().Tap({960, 440});
    p.world.RunFor(2.0f);
    ASSERT_EQ(p.world.LogCount("Scene failed to load: Minigame 2"), 1);
    ASSERT_EQ(p.rt().SceneName(), "SelectMinigame");

    assets.Mend("Minigame 2");
    p.world.RunFor(2.5f);
    p.world.backend().Tap({960, 440});
    ASSERT_TRUE(p.WaitForScene("Minigame 2"));
}
