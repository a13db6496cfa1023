#pragma once

#include "game/platform/animation.h"
#include "game/platform/scene.h"
#include "game/platform/sprites.h"
#include "game/platform/ui.h"
#include "game/state/MenuItems.h"

#include <string>
#include <vector>

namespace game {

// The strip of wardrobe items at the top of a minigame: filled from one menu of the catalogue,
// one button per entry, its buttons kept and reused when the menu changes; shown and hidden by
// its animation. A click alternative puts an item's picture on the baby's decoration layer.
class TopMenu : public Behaviour {
public:
    int activeMenu = 0;
    Ref<SceneObject> scrollContent;
    Ref<ScrollRect> scrollRect;
    Ref<Animator> animTopMenu;
    // Separate button icons, matched by "texture/sprite" against an entry's ButtonImgName.
    std::vector<SpritePtr> ItemiSprites;
    // The current menu's item sprites: slot i - 1 for item i.
    std::vector<SpritePtr> ItemiSprites2;
    // Every button made so far, in item order.
    std::vector<Ref<SceneObject>> itemButtons;
    Ref<SceneObject> HidenButtonsHolder;
    MenuItems menuItems;
    Ref<Image> Decoration1;
    Ref<Image> Decoration2;
    // Button template: child 0 the icon, child 1 the lock overlay, a TopMenuItem on the root.
    Ref<SceneObject> btnMenuItemPref;
    Ref<SceneObject> ActiveItemHolder;
    // Drop target of menu n at element n - 1.
    std::vector<Ref<SceneObject>> DragTargetPositions;

    static constexpr float kButtonWidth = 190;

    static void Describe(TypeInfo<TopMenu>& t);

    void SetMenuItems(int subMenuNo);
    void ShowTopMenu();
    void HideTopMenu();
    void ButtonItemClicked(std::string item);

    Sequence DecorationFadeIn(Ref<Image> img, SpritePtr sp);
    Sequence DecorationCrossFadeAndSwap(Ref<Image> img1, Ref<Image> img2, SpritePtr sp,
                                        bool swapPositions);

    // "texture/sprite" of a sprite: its resource folder's last name and its own name.
    static std::string TextureAndSpriteName(const Sprite& s);
    // A sprite's own name inside its resource.
    static std::string SpriteName(const Sprite& s);

private:
    SceneObject* ButtonFor(size_t index);
    Image* FindDecoration(const std::string& which) const;
};

} // namespace game
