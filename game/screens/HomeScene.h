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
    // The switch's picture: on or off (also after the grown-ups' corner changed the sound).
    void ShowSoundIcon(bool on);

private:
    Sequence StartScene();
};

} // namespace game
