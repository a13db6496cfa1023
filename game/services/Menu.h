#pragma once

#include "game/platform/animation.h"
#include "game/platform/scene.h"
#include "game/platform/ui.h"

#include <string>

namespace game {

// One popup: plays its open and close animation (triggers "tOpen", "tClose") and holds the
// click shield while it does, so nothing else is tapped while the popup moves. The clips end
// with the events MenuOpened and MenuClosed, which hand the screen back.
class Menu : public Behaviour {
public:
    Ref<Animator> _animtor;
    Ref<CanvasGroup> BlockAll;

    static void Describe(TypeInfo<Menu>& t);
    void OnCreate() override;
    void OnStart() override;

    void OpenMenu();
    void CloseMenu();
    void MenuOpened();
    void MenuClosed();
    void ResetObject();
    void DisableObject(std::string name);

private:
    void FindShield();
    void SetShield(bool blockRays);
};

} // namespace game
