// Every scene, prefab, animation, sprite folder and sound the game ships loads and validates,
// with the game's own behaviours registered: what `babycare --check-assets` checks.

#include "engine/assets/SceneLoader.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(Assets, EveryShippedAssetValidates) {
    testing_support::TestWorld world;
    std::vector<std::string> errors;
    const std::vector<std::string> scenes = {
        "Intro",      "Splash",     "HomeScene",  "SelectMinigame", "Minigame 1",
        "Minigame 2", "Minigame 3", "Minigame 4", "Minigame 5A",    "Minigame 5B",
        "Minigame 6", "Minigame 7", "Minigame 8", "TransitionScene"};
    engine::ValidateAllAssets(errors, scenes);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

} // namespace
