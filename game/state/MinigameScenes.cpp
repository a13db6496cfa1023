/*
 * Ties scene names to minigame indexes through one table and can start the game at a chosen scene.
 * StartAt plays a little of the intro where needed, has PrepareFor bring GameData into the state a
 * player's own choice would leave, then loads the scene.
 */
#include "game/state/MinigameScenes.h"

#include "game/state/GameData.h"

#include <algorithm>

namespace game {

const std::vector<MinigameScenes::Entry>& MinigameScenes::All() {
    static const std::vector<Entry> kAll = {
        {"Minigame 1", 0, 0}, {"Minigame 2", 1, 0},  {"Minigame 3", 2, 0},
        {"Minigame 4", 3, 0}, {"Minigame 5A", 4, 2}, {"Minigame 5B", 4, 1},
        {"Minigame 6", 5, 0}, {"Minigame 7", 6, 0},  {"Minigame 8", 7, 0},
    };
    return kAll;
}

int MinigameScenes::IndexOf(const std::string& scene) {
    for (const Entry& e : All()) {
        if (e.scene == scene) {
            return e.index;
        }
    }
    return -1;
}

// Index 4 has two rows: variant 1 gives "Minigame 5B", any other value "Minigame 5A". Unlike
// GameData::MinigameSceneName, this doesn't flip the variant.
std::string MinigameScenes::SceneFor(int index) {
    for (const Entry& e : All()) {
        if (e.index == index &&
            (e.feedingVariant == 0 ||
             (e.feedingVariant == 1) == (GameData::mgFeedingBabyVariant == 1))) {
            return e.scene;
        }
    }
    return "";
}

std::vector<std::string> MinigameScenes::GameScenes() {
    std::vector<std::string> scenes = {"Intro", "Splash", "HomeScene", "SelectMinigame",
                                       "TransitionScene"};
    for (const Entry& e : All()) {
        scenes.push_back(e.scene);
    }
    return scenes;
}

bool MinigameScenes::Offer(const std::string& scene, int slot) {
    const int index = IndexOf(scene);
    if (index < 0 || slot < 0 || slot > 2) {
        return false;
    }
    for (const Entry& e : All()) {
        if (e.scene == scene && e.feedingVariant != 0) {
            GameData::mgFeedingBabyVariant = e.feedingVariant;
        }
    }
    GameData::OfferMinigame(index, slot);
    return true;
}

void MinigameScenes::PrepareFor(const std::string& scene) {
    if (scene == "Intro" || scene == "Splash") {
        return;
    }
    // Init must precede Offer: it fills an empty rotation and redraws the feeding variant, which
    // would overwrite the one Offer sets.
    GameData::Init();
    const int index = IndexOf(scene);
    if (index < 0 || GameData::activeMinigames.size() < 3) {
        return;
    }
    auto& offered = GameData::activeMinigames;
    // A minigame already on offer keeps its slot: with {6, 2, 4}, "Minigame 3" (index 2) gives
    // slot 1. Index 7 would take slot 0, sending 6 to its place in the queue.
    auto at = std::find(offered.begin(), offered.end(), index);
    const int slot = at == offered.end() ? 0 : static_cast<int>(at - offered.begin());
    Offer(scene, slot);
    GameData::SelectMinigame(slot);
}

bool MinigameScenes::StartAt(Runtime& rt, const std::string& scene) {
    if (scene != "Intro" && scene != "Splash") {
        // The intro's own way on to the splash is an animation of the intro's scene, which the
        // asked scene replaces.
        if (!rt.LoadSceneNow("Intro")) {
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            rt.Step(1.0f / 60);
        }
    }
    PrepareFor(scene);
    return rt.LoadSceneNow(scene);
}

} // namespace game
