#pragma once

#include "game/minigames/MinigameBase.h"
#include "game/platform/animation.h"
#include "game/platform/sprites.h"
#include "game/platform/ui.h"

#include <string>
#include <vector>

namespace game {

class ItemAction;

// Nappy change, nose and teeth: the dirty nappy into the basket (count 1), a fresh nappy from the
// top menu (2), the nose wiped with a tissue from the right-hand menu (3), the cream tube opened
// (4), the cream rubbed in (5) and the teeth brushed (6). The right-hand menu's items move only
// in their own step, so the order is fixed.
class Minigame4 : public MinigameBase {
public:
    using Super = MinigameBase;
    // The side-menu items and the top menu's nappies read it to move only in their step.
    static int CompletedActionNo;

    Ref<Animator> animBasket;
    Ref<Animator> animRightMenu;
    // The cream tube; its action is switched on once the nose is clean.
    Ref<Image> imgCream;
    SpritePtr spriteCream;
    bool bCream = false;
    Ref<SceneObject> SpotsHolderHead;
    Ref<SceneObject> SpotsHolderBody;
    // The spot images; built from the two holders when the scene leaves it empty.
    std::vector<Ref<Image>> CremeSpots;
    Ref<ItemAction> RubCream;

    static constexpr int kActions = 6;

    static void Describe(TypeInfo<Minigame4>& t);

    void DirtyClothesInBasket(int itemNo);
    void NextPhase(std::string phaseState);
    Sequence WaitNextPhase(std::string phaseState);
    Sequence ShowCreamSpots();
    Sequence HideCreamSpots();
    void ShowTut() override;
    Sequence LevelCompleted() override;

protected:
    int& ActionCount() override { return CompletedActionNo; }
    int ActionsToComplete() const override { return kActions; }
    void StartExtras() override;
    void ReactToCount(int count) override;

private:
    void SetSpotsAlpha(float alpha);
};

} // namespace game
