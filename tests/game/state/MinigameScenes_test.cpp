// The one table of minigame scenes, the game's offer of a minigame, and a run started at a scene.

#include "game/services/EscapeButtonManager.h"
#include "game/services/SoundManager.h"
#include "game/state/GameData.h"
#include "game/state/MinigameScenes.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>

using game::GameData;
using game::MinigameScenes;

TEST(MinigameScenes, NamesEachMinigamesSceneAndTheFeedingVariantThatLoadsIt) {
    const std::tuple<std::string, int> cases[] = {
        {"Minigame 1", 0}, {"Minigame 4", 3},  {"Minigame 5A", 4}, {"Minigame 5B", 4},
        {"Minigame 8", 7}, {"Minigame 9", -1}, {"HomeScene", -1},  {"Minigame 5", -1},
    };
    for (auto& [scene, index] : cases) {
        EXPECT_EQ(MinigameScenes::IndexOf(scene), index) << scene;
    }
    // The scene a choice loads is the one the game's own choice loads.
    testing_support::TestWorld world;
    GameData::Init();
    for (int variant : {1, 2}) {
        GameData::mgFeedingBabyVariant = variant;
        const std::string next = MinigameScenes::SceneFor(4);
        EXPECT_EQ(GameData::MinigameSceneName(4), next);
        EXPECT_TRUE(MinigameScenes::Offer(next, 0));
        EXPECT_EQ(GameData::MinigameSceneName(4), next) << "offered again";
    }
    for (int m = 0; m < MinigameScenes::kMinigames; ++m) {
        EXPECT_EQ(MinigameScenes::IndexOf(MinigameScenes::SceneFor(m)), m);
    }
}

TEST(MinigameScenes, OfferChangesPlacesWithWhatWasInTheSlot) {
    testing_support::TestWorld world;
    GameData::Init();
    const auto before = GameData::activeMinigames;
    const int queued = GameData::minigamesQueye.front();
    // From the queue into the middle slot: what was there waits in its place in the queue.
    GameData::OfferMinigame(queued, 1);
    EXPECT_EQ(GameData::activeMinigames[1], queued);
    EXPECT_EQ(GameData::minigamesQueye.front(), before[1]);
    // From another slot: the two slots change places.
    GameData::OfferMinigame(before[0], 1);
    EXPECT_EQ(GameData::activeMinigames[1], before[0]);
    EXPECT_EQ(GameData::activeMinigames[0], queued);
    // Every minigame still once, offered or queued.
    std::vector<int> all(GameData::activeMinigames.begin(), GameData::activeMinigames.end());
    all.insert(all.end(), GameData::minigamesQueye.begin(), GameData::minigamesQueye.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(MinigameScenes::Offer("HomeScene", 1));
}

TEST(MinigameScenes, ARunStartedAtAGameSceneHasTheIntrosServicesAndItsMinigameChosen) {
    {
        e2e::Playthrough p{e2e::Playthrough::Start::NotYet};
        ASSERT_TRUE(MinigameScenes::StartAt(p.rt(), "Minigame 5B"));
        EXPECT_EQ(p.rt().SceneName(), "Minigame 5B");
        EXPECT_NE(game::SoundManager::Instance(), nullptr);
        EXPECT_EQ(GameData::selectedMinigame, 4);
    }
    // The back key's service is there and serves the home screen (its exit first in line).
    e2e::Playthrough p{e2e::Playthrough::Start::NotYet};
    ASSERT_TRUE(MinigameScenes::StartAt(p.rt(), "HomeScene"));
    EXPECT_NE(game::FindComponent<game::EscapeButtonManager>(p.rt()), nullptr);
    const auto& stack = game::EscapeButtonManager::EscapeButonFunctionStack;
    EXPECT_NE(std::find(stack.begin(), stack.end(), "ExitGame"), stack.end());
}
