#pragma once

#include "game/platform/scene.h"
#include "game/platform/ui.h"

namespace game {

class BabyController;

// The home screen: an idle baby, play (on to the selection screen), one sound button for
// effects and music together, and the back key that quits the game.
class HomeScene : public Behaviour {
public:
    Ref<Image> SoundOff;
    Ref<Image> SoundOn;
    Ref<BabyController> babyC;

    static void Describe(TypeInfo<HomeScene>& t);
    void OnCreate() override;
    void OnStart() override;

    void btnPlayClick();
    void btnSoundClicked();
    void ExitGame();

private:
    Sequence StartScene();
    void ShowSoundIcon(bool on);
};

} // namespace game
