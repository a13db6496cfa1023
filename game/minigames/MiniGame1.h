#pragma once

#include "game/minigames/MinigameBase.h"
#include "game/platform/animation.h"
#include "game/platform/sprites.h"
#include "game/platform/ui.h"

#include <vector>

namespace game {

// Changing clothes: two dirty pieces into the laundry basket (counts 0 to 2), then one item of
// each wardrobe category in turn, nappy, onesie, socks and bib (counts 2 to 6), chosen with the
// four category buttons of the right-hand menu and dragged from the top menu onto the baby.
class MiniGame1 : public MinigameBase {
public:
    using Super = MinigameBase;
    // 0 to 2 while the dirty pieces go into the basket, then k + 1 while the baby waits for an
    // item of category k. The dirty pieces and the top menu items read it to move only in turn.
    static int CompletedActionNo;

    int selectedMenu = 1;
    SpritePtr rmbActive;
    SpritePtr rmbInactive;
    // Category k is element k - 1.
    std::vector<Ref<Image>> rightMenuButtonImages;
    Ref<Animator> animRightMenu;

    static constexpr int kActions = 6;

    static void Describe(TypeInfo<MiniGame1>& t);

    void DirtyClothesInBasket(int itemNo);
    void RightMenuButtonClicked(int menu);
    void ShowTut() override;

protected:
    int& ActionCount() override { return CompletedActionNo; }
    int ActionsToComplete() const override { return kActions; }
    void StartExtras() override;
    void ReactToCount(int count) override;

private:
    void SetButtonSprite(int menu, const SpritePtr& sprite);
};

} // namespace game
