#pragma once

#include "game/platform/scene.h"
#include "game/platform/ui.h"

#include <string>

namespace game {

// Initialises the run's game state, counts the start, fills its bar for about four seconds
// and loads the home screen.
class SplashScene : public Behaviour {
public:
    int appStartedNumber = 0;
    Ref<Image> progressBar;
    float myProgress = 0;
    std::string sceneToLoad;

    static void Describe(TypeInfo<SplashScene>& t);
    void OnStart() override;

private:
    Sequence LoadingScene();
};

} // namespace game
