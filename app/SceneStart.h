#pragma once

#include <string>

namespace app {

// A run started at a scene other than the intro gets the game state the splash would have set
// up, and a minigame scene gets its minigame chosen in a slot, as if a baby had been tapped.
void PrepareGameStateFor(const std::string& sceneName);

} // namespace app
