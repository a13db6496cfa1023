#include "app/SceneStart.h"

#include "game/state/GameData.h"

#include <algorithm>

namespace app {

namespace {
// "Minigame 3" -> 2, "Minigame 5A"/"Minigame 5B" -> 4; -1 for other scenes.
int MinigameIndexOf(const std::string& scene) {
    const std::string prefix = "Minigame ";
    if (scene.rfind(prefix, 0) != 0 || scene.size() <= prefix.size()) {
        return -1;
    }
    int n = scene[prefix.size()] - '0';
    return n >= 1 && n <= 8 ? n - 1 : -1;
}
} // namespace

void PrepareGameStateFor(const std::string& sceneName) {
    using game::GameData;
    if (sceneName == "Intro" || sceneName == "Splash") {
        return; // the splash sets the state up itself
    }
    GameData::Init();
    int index = MinigameIndexOf(sceneName);
    if (index < 0 || GameData::activeMinigames.size() < 3) {
        return;
    }
    auto& offered = GameData::activeMinigames;
    auto slot = std::find(offered.begin(), offered.end(), index);
    if (slot == offered.end()) {
        // Offer it in the first slot; the minigame it replaces waits in the queue instead.
        auto queued =
            std::find(GameData::minigamesQueye.begin(), GameData::minigamesQueye.end(), index);
        if (queued == GameData::minigamesQueye.end()) {
            return;
        }
        std::swap(*queued, offered[0]);
        slot = offered.begin();
    }
    GameData::SelectMinigame(static_cast<int>(slot - offered.begin()));
}

} // namespace app
