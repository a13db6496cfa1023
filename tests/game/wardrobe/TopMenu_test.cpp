// The top menu panel: filling and refilling the strip from the catalogue, the held arrows, and
// the click alternative's fades.

#include "tests/game/minigames/DressingRoom.h"

using namespace dressing_test;

namespace {

std::string SpriteOf(const SceneObject* button) {
    const Image* icon = button->Child(0)->GetComponent<Image>();
    return icon->sprite ? TopMenu::SpriteName(*icon->sprite) : "";
}

} // namespace

TEST(TopMenu, RefillReusesButtonsAndParksTheSurplus) {
    DressingRoom room;
    TopMenu& menu = *room.menu;
    menu.SetMenuItems(1);
    ASSERT_EQ(menu.itemButtons.size(), 12u);
    std::vector<SceneObject*> first;
    for (auto& b : menu.itemButtons) {
        first.push_back(b.Get());
    }
    EXPECT_EQ(first[11]->Name(), "M01_12");
    EXPECT_EQ(SpriteOf(first[2]), "diaper_3");
    room.world.RunFrames(2);
    room.scroll->GetComponent<ScrollRect>()->SetHorizontalNormalizedPosition(0.7f);

    menu.SetMenuItems(2);
    ASSERT_EQ(menu.itemButtons.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(menu.itemButtons[i].Get(), first[i]) << "buttons are reused, not remade";
    }
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(first[i]->Name(), MenuItems::Key(2, int(i) + 1));
        EXPECT_EQ(first[i]->Parent(), room.content);
        EXPECT_EQ(first[i]->GetComponent<TopMenuItem>()->activeMenu, 2);
        EXPECT_EQ(first[i]->GetComponent<TopMenuItem>()->TargetPoint.at(0).Get(),
                  room.baby->Find("P2"));
    }
    EXPECT_EQ(SpriteOf(first[0]), "1");  // onesies come from "Onesie"
    EXPECT_EQ(SpriteOf(first[9]), "10"); // the tenth from "diaper"
    for (size_t i : {10u, 11u}) {
        EXPECT_EQ(first[i]->Parent(), room.parking);
        EXPECT_EQ(first[i]->GetComponent<RectTransform>()->AnchoredPosition(), Vec2(0, 0));
    }
    EXPECT_FLOAT_EQ(room.content->GetComponent<RectTransform>()->Size().x, 1900);
    EXPECT_FLOAT_EQ(room.scroll->GetComponent<ScrollRect>()->HorizontalNormalizedPosition(), 0);

    first[10]->SetLocalScale({0.5f, 0.5f, 1});
    menu.SetMenuItems(1);
    for (size_t i : {10u, 11u}) {
        EXPECT_EQ(first[i]->Parent(), room.content);
        EXPECT_EQ(first[i]->LocalScale(), Vec3(1, 1, 1));
    }
    EXPECT_EQ(first[10]->Name(), "M01_11");
    EXPECT_EQ(first[11]->Name(), "M01_12");
    EXPECT_FLOAT_EQ(room.content->GetComponent<RectTransform>()->Size().x, 12 * 190);

    // Socks show their separate icon and are dragged as the item's own picture.
    menu.SetMenuItems(3);
    auto& sock = *first[3]->GetComponent<TopMenuItem>();
    EXPECT_EQ(SpriteOf(first[3]), "icon_socks_4");
    EXPECT_TRUE(sock.bChangeSpriteOnDrag);
    ASSERT_TRUE(sock.dragSprite);
    EXPECT_EQ(TopMenu::SpriteName(*sock.dragSprite), "socks_4");
    EXPECT_EQ(sock.ImgeSize, Vec2(375, 140));
    // Back to nappies: their own picture again, no drag sprite.
    menu.SetMenuItems(1);
    EXPECT_FALSE(first[3]->GetComponent<TopMenuItem>()->bChangeSpriteOnDrag);
    EXPECT_FALSE(first[3]->GetComponent<TopMenuItem>()->dragSprite);
}

// speed = W * 0.35 / (W - V + 1), and 0 when the strip does not overflow its view (which would
// otherwise divide by zero or scroll the wrong way past the end).
TEST(TopMenuButtons, ScrollSpeedAndHeldArrows) {
    DressingRoom room;
    TopMenuButtons& arrows = *room.arrows;
    auto* sr = room.scroll->GetComponent<ScrollRect>();
    auto* content = room.content->GetComponent<RectTransform>();
    struct Case {
        float width;
        float speed;
    };
    for (Case c : {Case{2280, 2280 * 0.35f / 781}, Case{1500, 1500 * 0.35f},
                   Case{1499.5f, 1499.5f * 0.35f / 0.5f}, Case{1499, 0}, Case{500, 0}}) {
        SCOPED_TRACE(c.width);
        content->SetSizeWithCurrentAnchors(RectAxis::Horizontal, c.width);
        arrows.MenuChanged();
        EXPECT_NEAR(arrows.speed, c.speed, 1e-3f);
    }

    // A strip narrower than the view stays at its left end whichever arrow is held.
    content->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
    arrows.MenuChanged();
    sr->SetHorizontalNormalizedPosition(0);
    for (bool next : {true, false}) {
        next ? arrows.ButtonNextDown() : arrows.ButtonPrevDown();
        room.world.RunFor(1);
        EXPECT_NEAR(sr->HorizontalNormalizedPosition(), 0, 1e-4f);
    }
    arrows.ButtonNextUp();

    // Twelve nappies: held next moves at `speed`, stops at the right end, stops on release.
    room.menu->SetMenuItems(1);
    room.world.RunFrames(2);
    float speed = arrows.speed;
    EXPECT_NEAR(speed, 2280 * 0.35f / 781, 1e-3f);
    arrows.ButtonNextDown();
    room.world.RunFor(0.5f);
    float pos = sr->HorizontalNormalizedPosition();
    EXPECT_NEAR(pos, 0.5f * speed, 0.05f);
    arrows.ButtonNextUp();
    room.world.RunFor(0.5f);
    EXPECT_NEAR(sr->HorizontalNormalizedPosition(), pos, 1e-4f);
    arrows.ButtonNextDown();
    room.world.RunFor(2);
    EXPECT_FLOAT_EQ(sr->HorizontalNormalizedPosition(), 1);
    arrows.ButtonPrevDown();
    room.world.RunFor(0.25f);
    EXPECT_NEAR(sr->HorizontalNormalizedPosition(), 1 - 0.25f * speed, 0.05f);
    arrows.ButtonPrevUp();
    EXPECT_FALSE(arrows.bNext || arrows.bPrev);
}

// The click alternative: the first picture fades in on Decoration1 in 0.5 s and counts the
// awaited step; a second one cross-fades, ending on Decoration1 at Decoration2's place and size,
// without a count. An item of an earlier category decorates but never counts.
TEST(TopMenu, ClickAlternativeFadesAndCountsOnlyTheAwaitedCategory) {
    DressingRoom room;
    room.Settle();
    TopMenu& menu = *room.menu;
    menu.ButtonItemClicked("M01_03"); // count 0: refused
    room.world.RunFor(0.6f);
    Image* d1 = room.rt().Find("Canvas/Baby/P1/Decoration1")->GetComponent<Image>();
    Image* d2 = room.rt().Find("Canvas/Baby/P1/Decoration2")->GetComponent<Image>();
    EXPECT_FALSE(d1->sprite);

    room.PiecesDelivered(); // count 2, nappies shown
    room.world.RunFor(0.3f);
    menu.ButtonItemClicked("M01_03");
    room.world.RunFor(0.25f);
    ASSERT_TRUE(d1->sprite);
    EXPECT_EQ(TopMenu::SpriteName(*d1->sprite), "diaper_3");
    EXPECT_NEAR(d1->color.a, 0.5f, 0.1f);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 2);
    room.world.RunFor(0.35f);
    EXPECT_FLOAT_EQ(d1->color.a, 1);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 3);

    Vec3 d2Place = d2->Object()->Position();
    Vec2 d2Size = d2->Object()->GetComponent<RectTransform>()->Size();
    menu.ButtonItemClicked("M01_05");
    room.world.RunFor(0.7f);
    EXPECT_EQ(TopMenu::SpriteName(*d1->sprite), "diaper_5");
    EXPECT_FLOAT_EQ(d1->color.a, 1);
    EXPECT_FALSE(d2->sprite);
    EXPECT_FLOAT_EQ(d2->color.a, 0);
    EXPECT_NEAR(engine::Distance(d1->Object()->Position(), d2Place), 0, 1e-4f);
    EXPECT_EQ(d1->Object()->GetComponent<RectTransform>()->Size(), d2Size);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 3);

    // Count 3 awaits a onesie. A first nappy click on a fresh layer decorates without counting.
    d1->sprite = nullptr;
    menu.ButtonItemClicked("M01_07");
    room.world.RunFor(0.7f);
    ASSERT_TRUE(d1->sprite);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 3);
    room.mg->RightMenuButtonClicked(2);
    menu.ButtonItemClicked("M02_04");
    room.world.RunFor(0.7f);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 4);

    // An entry without a picture only blocks clicks for a moment.
    room.mg->RightMenuButtonClicked(2);
    MenuItems::mitd["M02_05"]->Name = "no such sprite";
    menu.SetMenuItems(2);
    menu.ButtonItemClicked("M02_05");
    EXPECT_TRUE(BlockClicks::Instance()->BlockAll->blocksRaycasts);
    room.world.RunFor(0.35f);
    EXPECT_FALSE(BlockClicks::Instance()->BlockAll->blocksRaycasts);
}
