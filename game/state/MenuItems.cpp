#include "game/state/MenuItems.h"

#include <cstdio>

namespace game {

MenuItemDictionary MenuItems::mitd;

namespace {

const bool kResetRegistered = [] {
    engine::RegisterNewRunReset([] { MenuItems::mitd.clear(); });
    return true;
}();

void Add(int menu, int item, const std::string& buttonImgName, const std::string& atlas,
         const std::string& name, Vec2 size) {
    auto entry = std::make_shared<MenuItemData>();
    entry->ButtonImgName = buttonImgName;
    entry->Atlas = atlas;
    entry->Name = name;
    entry->ImgeSize = size;
    MenuItems::mitd.emplace(MenuItems::Key(menu, item), std::move(entry));
}

// The sprite name inside its resource: the file name, without the resource's path.
std::string SpriteName(const Sprite& s) {
    size_t slash = s.name.rfind('/');
    return slash == std::string::npos ? s.name : s.name.substr(slash + 1);
}

} // namespace

std::string MenuItems::Key(int menu, int item) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "M%02d_%02d", menu, item);
    return buf;
}

MenuItems::MenuItems() {
    if (!mitd.empty()) {
        return;
    }
    const Vec2 nappy{220, 140}, onesie{372, 500}, socks{375, 140}, bib{200, 200}, plain{20, 20};
    for (int i = 1; i <= 12; ++i) {
        Add(1, i, "", "diaper", "diaper_" + std::to_string(i), nappy);
    }
    for (int i = 1; i <= 9; ++i) {
        Add(2, i, "", "Onesie", std::to_string(i), onesie);
    }
    // The tenth onesie was drawn into the nappy sheet.
    Add(2, 10, "", "diaper", "10", onesie);
    for (int i = 1; i <= 10; ++i) {
        Add(3, i, "diaper-2/icon_socks_" + std::to_string(i), i <= 3 ? "diaper" : "diaper-2",
            "socks_" + std::to_string(i), socks);
    }
    for (int i = 1; i <= 9; ++i) {
        Add(4, i, "", i <= 3 ? "diaper-2" : "diaper", "bib_" + std::to_string(i), bib);
    }
    // Menus 5 to 7 carry no artwork, only a lock state for the items named after their keys
    // (menu 7 are the lullaby records).
    const int plainCounts[] = {8, 16, 5};
    for (int m = 5; m <= 7; ++m) {
        for (int i = 1; i <= plainCounts[m - 5]; ++i) {
            Add(m, i, "", "", "", plain);
        }
    }
}

void MenuItems::UnlockAll() {
    for (auto& [key, entry] : mitd) {
        entry->Locked = false;
    }
}

MenuItemDictionary MenuItems::ReturmMenu(int menu) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "M%02d_", menu);
    MenuItemDictionary out;
    for (auto& [key, entry] : mitd) {
        if (key.rfind(prefix, 0) == 0) {
            out.emplace(key, entry);
        }
    }
    return out;
}

void MenuItems::ReturnMenuImages(int menu, std::vector<SpritePtr>& images, int count) {
    images.assign(static_cast<size_t>(count > 0 ? count : 0), nullptr);
    std::vector<std::string> atlases;
    std::vector<std::string> names;
    std::string marker;
    for (int i = 1; i <= count; ++i) {
        auto it = mitd.find(Key(menu, i));
        if (it == mitd.end()) {
            // Callers pass the count ReturmMenu gave, so this is a caller's mistake: say which
            // key, and fill nothing rather than half a menu.
            Log("MenuItems: no catalogue entry " + Key(menu, i) + " for menu " +
                std::to_string(menu) + " with " + std::to_string(count) + " images");
            return;
        }
        const MenuItemData& entry = *it->second;
        std::string mark = "^" + entry.Atlas + ";";
        if (marker.find(mark) == std::string::npos) {
            marker += mark;
            atlases.push_back(entry.Atlas);
        }
        names.push_back(entry.Name);
    }
    for (const std::string& atlas : atlases) {
        if (atlas.empty()) {
            continue; // the plain menus: no sprite is named "", so nothing would match
        }
        for (const SpritePtr& s : LoadAllSprites("MenuItems/" + atlas)) {
            std::string spriteName = SpriteName(*s);
            for (size_t j = 0; j < names.size(); ++j) {
                if (spriteName == names[j]) {
                    images[j] = s;
                }
            }
        }
    }
}

} // namespace game
