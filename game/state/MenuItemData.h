#pragma once

#include "game/platform/scene.h"

#include <string>

namespace game {

// One wardrobe catalogue entry. Entries are shared: the catalogue owns them for the whole run
// and every dictionary handed out by MenuItems points at the same objects.
class MenuItemData {
public:
    // A separate button icon, "texture/sprite" ("diaper-2/icon_socks_4"); empty means the
    // button shows the item's own sprite.
    std::string ButtonImgName = "";
    // The sprite resource that holds the item's sprite, loaded from "MenuItems/" + Atlas.
    std::string Atlas = "";
    // The sprite's name inside that resource.
    std::string Name = "";
    bool Locked = false;
    // UI size of the item's image while dragged and worn; zero keeps the image's own size.
    Vec2 ImgeSize{20, 20};
};

} // namespace game
