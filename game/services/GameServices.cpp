/*
 * Gives null-tolerant shortcuts to the main camera's object and to playing a sound.
 */
#include "game/services/GameServices.h"

#include "game/platform/input.h"

namespace game {

SceneObject* GameServices::MainCameraObject() {
    Camera* cam = Camera::Main();
    return cam ? cam->Object() : nullptr;
}

// The caller names a source by member pointer, such as &SoundManager::Coins; it is resolved on the
// live instance at the call.
void GameServices::PlaySound(Ref<SoundSource> SoundManager::*source) {
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->Play_Sound((sm->*source).Get());
    }
}

void GameServices::StopAndPlaySound(Ref<SoundSource> SoundManager::*source) {
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->StopAndPlay_Sound((sm->*source).Get());
    }
}

} // namespace game
