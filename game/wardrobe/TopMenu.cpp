/*
 * Fills a strip of reusable buttons from one catalogue menu and shows a clicked item's sprite on
 * the baby through two decoration images. SetMenuItems loads the menu's sprites, and
 * ButtonItemClicked searches that same list, so the menu has to be filled before a click can find
 * a picture. The first picture fades in on the first image; later ones cross-fade through the
 * second image, which then hands its picture over. Both click and fade read MiniGame1's step
 * counter, and the fade-in reports progress by a message to the main camera object.
 */
#include "game/wardrobe/TopMenu.h"

#include "game/minigames/MiniGame1.h"
#include "game/services/BlockClicks.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"
#include "game/wardrobe/TopMenuItem.h"

#include <cstdio>

namespace game {

namespace {

// Once a first non-blank character exists, the search for the last one cannot fail. For " a b"
// plus a newline, b is 1 and e is 3, so substr(1, 3) gives "a b".
std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) {
        return "";
    }
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

void BlockClicksFor(float seconds) {
    if (BlockClicks* b = BlockClicks::Instance()) {
        b->SetBlockAll(true);
        b->SetBlockAllDelay(seconds, false);
    }
}

void SetWhite(Image& img, float alpha) {
    img.color = Color{1, 1, 1, alpha};
}

} // namespace

void TopMenu::Describe(TypeInfo<TopMenu>& t) {
    t.Field("activeMenu", &TopMenu::activeMenu);
    t.Field("scrollContent", &TopMenu::scrollContent);
    t.Field("scrollRect", &TopMenu::scrollRect);
    t.Field("animTopMenu", &TopMenu::animTopMenu);
    t.Field("ItemiSprites", &TopMenu::ItemiSprites);
    t.Field("HidenButtonsHolder", &TopMenu::HidenButtonsHolder);
    t.Field("btnMenuItemPref", &TopMenu::btnMenuItemPref);
    t.Field("ActiveItemHolder", &TopMenu::ActiveItemHolder);
    t.Field("DragTargetPositions", &TopMenu::DragTargetPositions);
    t.Method("SetMenuItems", &TopMenu::SetMenuItems);
    t.Method("ShowTopMenu", &TopMenu::ShowTopMenu);
    t.Method("HideTopMenu", &TopMenu::HideTopMenu);
    t.Method("ButtonItemClicked", &TopMenu::ButtonItemClicked);
}

std::string TopMenu::SpriteName(const Sprite& s) {
    size_t slash = s.name.rfind('/');
    return slash == std::string::npos ? s.name : s.name.substr(slash + 1);
}

// Keeps the last two path parts: "a/b/c" gives "b/c", while "b/c" and "c" come back whole. The
// test for slash 0 keeps slash - 1 from wrapping round to npos, which would search the whole
// string again.
std::string TopMenu::TextureAndSpriteName(const Sprite& s) {
    size_t slash = s.name.rfind('/');
    if (slash == std::string::npos) {
        return s.name;
    }
    size_t folder = slash == 0 ? std::string::npos : s.name.rfind('/', slash - 1);
    return folder == std::string::npos ? s.name : s.name.substr(folder + 1);
}

// Button `index` (0-based): an existing one, or a new copy of the template appended to the list.
SceneObject* TopMenu::ButtonFor(size_t index) {
    if (index < itemButtons.size()) {
        return itemButtons[index].Get();
    }
    SceneObject* tmpl = btnMenuItemPref.Get();
    if (!tmpl) {
        return nullptr;
    }
    SceneObject* button = World().Instantiate(tmpl, scrollContent.Get());
    button->SetActive(true);
    // SetMenuItems asks for indexes in rising order from 0, so the appended button lands at
    // exactly `index`.
    itemButtons.emplace_back(button);
    return button;
}

void TopMenu::SetMenuItems(int subMenuNo) {
    activeMenu = subMenuNo;
    MenuItemDictionary entries = MenuItems::ReturmMenu(subMenuNo);
    const size_t n = entries.size();
    MenuItems::ReturnMenuImages(subMenuNo, ItemiSprites2, static_cast<int>(n));

    char prefix[8];
    // Catalogue keys are the menu number and the 1-based item number, two digits each: menu 3,
    // item 7 is "M03_07".
    std::snprintf(prefix, sizeof prefix, "M%02d_", subMenuNo);

    if (SceneObject* content = scrollContent.Get()) {
        if (auto* rect = content->GetComponent<RectTransform>()) {
            // Five entries make the strip 950 wide. This comes before MenuChanged is sent, because
            // the scroll speed is worked out from this width.
            rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal,
                                            static_cast<float>(n) * kButtonWidth);
        }
    }
    // Buttons the new menu has no entry for are parked, not destroyed: with 8 made and 5 needed,
    // indexes 5 to 7 go to the hidden holder and stay in the list for a longer menu.
    for (size_t i = n; i < itemButtons.size(); ++i) {
        SceneObject* b = itemButtons[i].Get();
        if (!b) {
            continue;
        }
        b->SetParent(HidenButtonsHolder.Get(), true);
        if (auto* rect = b->GetComponent<RectTransform>()) {
            rect->SetAnchoredPosition({0, 0});
        }
    }

    for (size_t i = 1; i <= n; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%s%02zu", prefix, i);
        auto it = MenuItems::mitd.find(key);
        // Taken before the entry is checked, so that index i - 1 still stands for item i when an
        // entry is missing and skipped.
        SceneObject* button = ButtonFor(i - 1);
        if (it == MenuItems::mitd.end() || !button) {
            continue;
        }
        const MenuItemData& entry = *it->second;
        button->SetParent(scrollContent.Get(), true);
        // The object's name is the key by which TopMenuItem finds its catalogue entry, so it must
        // be set before SetLockImage below.
        button->SetName(key);
        button->SetLocalScale({1, 1, 1});

        TopMenuItem* item = button->GetComponent<TopMenuItem>();
        Image* icon = button->Child(0) ? button->Child(0)->GetComponent<Image>() : nullptr;
        if (!item) {
            continue;
        }
        item->ActiveItemHolder = ActiveItemHolder;
        // A reused button may still hold another menu's target. Menu 3 takes element 2; a menu
        // number outside the list leaves the item without a target.
        item->TargetPoint.clear();
        if (activeMenu >= 1 && activeMenu <= static_cast<int>(DragTargetPositions.size())) {
            item->TargetPoint.push_back(DragTargetPositions[static_cast<size_t>(activeMenu - 1)]);
        }
        item->activeMenu = activeMenu;

        // Without a separate button picture, the item's own sprite serves as icon and is dragged
        // as it is. Otherwise the icon comes from ItemiSprites and the item's sprite is set apart
        // for the drag.
        if (entry.ButtonImgName.empty()) {
            const std::string wanted = Trim(entry.Name);
            for (const SpritePtr& s : ItemiSprites2) {
                if (s && SpriteName(*s) == wanted) {
                    if (icon) {
                        icon->sprite = s;
                    }
                    item->ImgeSize = entry.ImgeSize;
                    // Both drag settings are reset because the button may last have served an
                    // entry with a separate icon.
                    item->bChangeSpriteOnDrag = false;
                    item->dragSprite = nullptr;
                    break;
                }
            }
        } else {
            const std::string wanted = Trim(entry.ButtonImgName);
            for (const SpritePtr& s : ItemiSprites) {
                if (s && TextureAndSpriteName(*s) == wanted) {
                    if (icon) {
                        icon->sprite = s;
                    }
                    item->ImgeSize = entry.ImgeSize;
                    item->bChangeSpriteOnDrag = true;
                    // Matched untrimmed, unlike the icon.
                    for (const SpritePtr& d : ItemiSprites2) {
                        if (d && SpriteName(*d) == entry.Name) {
                            item->dragSprite = d;
                            break;
                        }
                    }
                    break;
                }
            }
        }
        item->SetLockImage();
    }

    // TopMenuButtons answers this name by recomputing its speed from the strip's new width.
    World().SendNamed(Object(), "MenuChanged");
    if (ScrollRect* sr = scrollRect.Get()) {
        // Back to the start, so the previous menu's scroll offset does not carry over.
        sr->SetHorizontalNormalizedPosition(0);
    }
}

void TopMenu::ShowTopMenu() {
    if (Animator* a = animTopMenu.Get()) {
        a->CrossFade("ShowMenu", 0.1f);
    }
}

void TopMenu::HideTopMenu() {
    if (Animator* a = animTopMenu.Get()) {
        a->CrossFade("HideMenu", 0.1f);
    }
}

// The layer depends on the active menu: for menu 2 it is "Canvas/Baby/P2/Decoration1". The result
// is null if the object or its Image is missing.
Image* TopMenu::FindDecoration(const std::string& which) const {
    SceneObject* o = World().Find("Canvas/Baby/P" + std::to_string(activeMenu) + "/" + which);
    return o ? o->GetComponent<Image>() : nullptr;
}

void TopMenu::ButtonItemClicked(std::string item) {
    // Menu n opens once the counter reaches n + 1, so menu 1 needs 2. Later steps keep earlier
    // menus open.
    if (MiniGame1::CompletedActionNo < activeMenu + 1) {
        return;
    }
    // Either fade may still be running from the last click, and two at once would write to the
    // same images.
    StopSequence("DecorationFadeIn");
    StopSequence("DecorationCrossFadeAndSwap");

    SpritePtr sprite;
    if (auto it = MenuItems::mitd.find(item); it != MenuItems::mitd.end()) {
        for (const SpritePtr& s : ItemiSprites2) {
            if (s && SpriteName(*s) == it->second->Name) {
                sprite = s;
                break;
            }
        }
    }
    Decoration1 = Ref<Image>(FindDecoration("Decoration1"));
    Decoration2 = Ref<Image>(FindDecoration("Decoration2"));

    if (sprite) {
        // An empty first image means nothing is worn in this layer yet. d1 is still in scope in
        // the else branch, where it is either null or already carries a picture to fade from.
        if (Image* d1 = Decoration1.Get(); d1 && !d1->sprite) {
            StartSequence("DecorationFadeIn", DecorationFadeIn(Decoration1, sprite));
        } else if (d1) {
            StartSequence("DecorationCrossFadeAndSwap",
                          DecorationCrossFadeAndSwap(Decoration1, Decoration2, sprite, true));
        }
    } else {
        // With no picture found no fade starts, so the click block that a fade would set is made
        // here, and shorter.
        BlockClicksFor(0.3f);
    }
    GameServices::StopAndPlaySound(&SoundManager::ButtonClick);
}

Sequence TopMenu::DecorationFadeIn(Ref<Image> img, SpritePtr sp) {
    // The block lasts as long as the fade: t grows by 2 per second, so a fixed step of 0.02 s adds
    // 0.04 and 25 steps take 0.5 s.
    BlockClicksFor(0.5f);
    if (Image* i = img.Get()) {
        i->sprite = sp;
        SetWhite(*i, 0);
    }
    co_await NextFrame();
    float t = 0;
    while (t < 1) {
        t += 2 * World().fixedDeltaTime;
        // The image is resolved again after each wait, since it may have gone in the meantime.
        if (Image* i = img.Get()) {
            SetWhite(*i, t);
        }
        co_await NextFixedStep();
    }
    if (Image* i = img.Get()) {
        SetWhite(*i, 1);
    }
    // Only the step that waits for this menu counts, as a drop does: a nappy clicked while a
    // onesie is awaited decorates the baby but must not skip the onesie.
    if (MiniGame1::CompletedActionNo == activeMenu + 1) {
        World().SendNamed(GameServices::MainCameraObject(), "CompletedAction");
    }
}

// Shows the new picture on the second image while the first fades out, then moves it to the first.
// Unlike the fade-in it sends no CompletedAction.
Sequence TopMenu::DecorationCrossFadeAndSwap(Ref<Image> img1, Ref<Image> img2, SpritePtr sp,
                                             bool swapPositions) {
    BlockClicksFor(0.5f);
    if (Image* i2 = img2.Get()) {
        i2->sprite = sp;
        SetWhite(*i2, 0);
    }
    co_await NextFrame();
    float t = 0;
    while (t < 1) {
        t += 2 * World().fixedDeltaTime;
        if (Image* i1 = img1.Get()) {
            SetWhite(*i1, 1 - t);
        }
        if (Image* i2 = img2.Get()) {
            SetWhite(*i2, t);
        }
        co_await NextFixedStep();
    }
    Image* i1 = img1.Get();
    Image* i2 = img2.Get();
    if (!i1 || !i2) {
        co_return;
    }
    // The first image takes over the new sprite and the second is emptied, with no wait in
    // between. ButtonItemClicked relies on this: a sprite on the first image is its sign that a
    // picture is worn.
    SetWhite(*i1, 1);
    i1->sprite = sp;
    SetWhite(*i2, 0);
    i2->sprite = nullptr;
    auto* r1 = i1->Object()->GetComponent<RectTransform>();
    auto* r2 = i2->Object()->GetComponent<RectTransform>();
    if (r1 && r2) {
        Vec2 size = r2->Size();
        r1->SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
        r1->SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
    }
    // The first image moves to where the second one showed the picture, so it does not jump at the
    // handover; the second takes the old place for the next cross-fade.
    if (swapPositions) {
        Vec3 p1 = i1->Object()->Position();
        i1->Object()->SetPosition(i2->Object()->Position());
        i2->Object()->SetPosition(p1);
    }
}

} // namespace game
