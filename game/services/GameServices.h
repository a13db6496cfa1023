#pragma once

#include "game/platform/scene.h"
#include "game/platform/sound.h"
#include "game/services/SoundManager.h"

namespace game {

// What items of every scene reach for: the main camera's object (where the scene's controller
// listens for messages) and the sound service's sources.
class GameServices {
public:
    // The main camera's object, where every item sends its messages; nullptr without a camera.
    static SceneObject* MainCameraObject();
    // Plays one of the sound service's sources, if the service exists.
    static void PlaySound(Ref<SoundSource> SoundManager::*source);
    static void StopAndPlaySound(Ref<SoundSource> SoundManager::*source);
};

} // namespace game
