#pragma once

#include "game/platform/sprites.h"
#include "game/state/MenuItemData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

// Keys are "M" + menu (two digits) + "_" + item (two digits), so the map's sorted order is the
// catalogue's own order: menu by menu, item by item.
using MenuItemDictionary = std::map<std::string, std::shared_ptr<MenuItemData>>;

// The wardrobe catalogue: 70 entries in 7 menus (nappies, onesies, socks, bibs, and three menus
// that only carry a lock state). Creating a MenuItems object builds it once per run; later
// objects add nothing and leave every flag as it is.
class MenuItems {
public:
    MenuItems();

    static MenuItemDictionary mitd;

    static void UnlockAll();
    // The entries of one menu, in catalogue order; the catalogue's own objects, not copies.
    static MenuItemDictionary ReturmMenu(int menu);
    // Replaces images with count slots, slot i - 1 holding the sprite of item i of the menu,
    // taken from the resources the menu's entries name. Unmatched slots stay empty.
    static void ReturnMenuImages(int menu, std::vector<SpritePtr>& images, int count);

    // The catalogue key of an item ("M03_07").
    static std::string Key(int menu, int item);
};

} // namespace game
