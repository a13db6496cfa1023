#pragma once

#include "game/platform/scene.h"

#include <string>
#include <vector>

namespace game {

// The minigames' scenes, in one table: each scene's minigame index in the rotation (0 to 7)
// and, for the two feeding scenes, the feeding variant under which choosing feeding loads it
// (GameData::MinigameSceneName flips the variant at each choice). The program's --scene, the
// asset check, the autoplay and the tests all read it here.
class MinigameScenes {
public:
    struct Entry {
        std::string scene;
        int index;
        int feedingVariant; // 0: not a feeding scene
    };
    static constexpr int kMinigames = 8;

    static const std::vector<Entry>& All();
    // The minigame index of a minigame scene, -1 for any other scene name.
    static int IndexOf(const std::string& scene);
    // The scene a choice of that minigame loads now, without making the choice.
    static std::string SceneFor(int index);
    // Every scene the game loads by name: the minigames' and the screens around them.
    static std::vector<std::string> GameScenes();

    // Has the rotation offer the minigame of that scene in the slot (0 to 2), and a choice of
    // it load that very scene: the minigame changes places with what was in the slot, in the
    // queue or in another slot. False (nothing changed) for a scene that is not a minigame's.
    static bool Offer(const std::string& scene, int slot);

    // The game state the splash would have set up for a run that goes straight to that scene
    // and, for a minigame scene, its minigame chosen in a slot as if its baby had been tapped.
    // Nothing for the intro and the splash, which set it up themselves.
    static void PrepareFor(const std::string& scene);
    // A run started at a scene other than the intro: the intro first for two frames, so the
    // services it sets up for every later scene are there (the sound, the back key), then
    // PrepareFor and the scene. False when a scene does not load.
    static bool StartAt(Runtime& rt, const std::string& scene);
};

} // namespace game
