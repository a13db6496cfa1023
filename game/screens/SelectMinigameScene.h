#pragma once

#include "game/platform/animation.h"
#include "game/platform/scene.h"
#include "game/platform/sprites.h"
#include "game/platform/ui.h"

#include <vector>

namespace game {

class BabyController;
class MenuManager;

// The selection screen: three babies, each dressed and in the mood of the minigame it offers,
// with that minigame's icon. Coming back from a minigame it first moves the rotation on (when
// the minigame was completed), then rebuilds the babies and replays the played slot's group.
class SelectMinigameScene : public Behaviour {
public:
    Ref<MenuManager> menuManager;
    Ref<SceneObject> PupUpShop;
    Ref<SceneObject> PupUpMoreGames;
    // Slot 0 first.
    std::vector<Ref<BabyController>> babies;
    std::vector<Ref<Image>> MinigameIcons;
    // One per minigame index 0..7.
    std::vector<SpritePtr> spritesMinigames;
    // The group of the slot played last.
    Ref<Animator> babyAnim;

    static void Describe(TypeInfo<SelectMinigameScene>& t);
    void OnStart() override;

    void ButtonBabyClicked(int babyNo);
    void ButtonHomeClicked();
    void ButtonShopClicked();
    void ButtonMoreGamesClicked();
    void ShowLastBabyMinigame();

private:
    Sequence StartScene();
    void CancelBabyCalls();
};

} // namespace game
