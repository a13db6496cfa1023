// Dragging top menu items with the pointer: the dressing step rule, locks, the drop rules
// (depth, distance, nearest target), replacement on the target, focus loss and re-grabs.

#include "engine/prefs/PreferenceStore.h"
#include "game/mechanics/DragHelper.h"
#include "game/minigames/Minigame4.h"
#include "tests/game/minigames/DressingRoom.h"
#include "tests/support/TestComponent.h"

#include <algorithm>
#include <cmath>

using namespace dressing_test;

namespace {

// The dressing room at count 2 with the nappies shown and the clicks released.
struct Wardrobe : DressingRoom {
    Wardrobe() {
        // The click alternative's layers would be cleared by the first drop anyway.
        for (int m = 1; m <= 4; ++m) {
            for (SceneObject* layer : Target(m)->Children()) {
                rt().Destroy(layer);
            }
        }
        Settle();
        PiecesDelivered();
        world.RunFor(1.0f);
    }
    TopMenuItem& Item(size_t i) { return *Button(i)->GetComponent<TopMenuItem>(); }
    Vec2 ButtonAt(size_t i) { return ScreenOf(Button(i)); }
    // Drags button i straight down by `worldUnits` and lets go.
    void DropBelow(size_t i, float worldUnits, float after = 0.6f) {
        Vec2 from = ButtonAt(i);
        DragAndRelease(from, from - Vec2{0, worldUnits * kUnitsPerWorld});
        world.RunFor(after);
    }
    // Drags button i onto a world point and lets go.
    void DropOn(size_t i, Vec3 world_, float after = 0.6f) {
        DragAndRelease(ButtonAt(i), ScreenOfWorld(world_));
        world.RunFor(after);
    }
    SceneObject* Target(int menu) { return baby->Find("P" + std::to_string(menu)); }
    size_t LiveChildren(SceneObject* o) {
        size_t n = 0;
        for (SceneObject* c : o->Children()) {
            n += !c->IsDestroyed();
        }
        return n;
    }
};

} // namespace

// In "Minigame 1" a category is dressed only from its own step on, and only that step counts.
TEST(TopMenuItem, DressingStepRule) {
    struct Case {
        int count;
        bool drags;
        int countAfter;
    };
    for (Case c : {Case{3, false, 3}, Case{4, true, 5}, Case{5, true, 5}}) {
        SCOPED_TRACE(c.count);
        Wardrobe room;
        room.mg->RightMenuButtonClicked(3);
        MiniGame1::CompletedActionNo = c.count;
        SceneObject* target = room.Target(3);
        room.DragAndHold(room.ButtonAt(1), room.ScreenOf(target));
        EXPECT_EQ(room.CopiesInHolder(), c.drags ? 1u : 0u);
        room.input().Release();
        room.world.RunFor(0.6f);
        EXPECT_EQ(MiniGame1::CompletedActionNo, c.countAfter);
        ASSERT_EQ(room.LiveChildren(target), c.drags ? 1u : 0u);
        if (c.drags) {
            SceneObject* worn = target->Child(0);
            EXPECT_EQ(worn->Name(), "M03_02");
            // Socks are worn as their picture, not as their button icon, at the catalogue size.
            EXPECT_EQ(TopMenu::SpriteName(*worn->GetComponent<Image>()->sprite), "socks_2");
            EXPECT_EQ(worn->GetComponent<RectTransform>()->Size(), Vec2(375, 140));
            EXPECT_NEAR(engine::Distance(worn->Position(), target->Position()), 0, 1e-4f);
        }
    }
}

TEST(TopMenuItem, LockedItemsDoNotDragUntilUnlocked) {
    Wardrobe room;
    MenuItems::mitd["M01_02"]->Locked = true;
    TopMenuItem& item = room.Item(1);
    item.SetLockImage();
    EXPECT_TRUE(item.bLocked);
    EXPECT_TRUE(room.Button(1)->Child(1)->ActiveSelf());
    room.DragAndHold(room.ButtonAt(1), room.ScreenOf(room.Target(1)));
    EXPECT_EQ(room.CopiesInHolder(), 0u);
    room.input().Release();
    room.world.RunFor(0.5f);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 2);

    item.Unlock();
    EXPECT_FALSE(item.bLocked);
    EXPECT_FALSE(MenuItems::mitd["M01_02"]->Locked);
    EXPECT_FALSE(room.Button(1)->Child(1)->ActiveSelf());
    EXPECT_NE(GameData::UnlockedItems.find("1_02;"), std::string::npos) << GameData::UnlockedItems;
    EXPECT_NE(engine::PreferenceStore::Instance().GetString("Data1").find("1_02;"),
              std::string::npos);
    room.DropOn(1, room.Target(1)->Position());
    EXPECT_EQ(MiniGame1::CompletedActionNo, 3);
}

// Depth mode: accepted only when let go more than DisposeItemDistance (5) below the button; a
// copy let go higher fades in about 0.5 s and vanishes, the button keeping its icon. A later
// drop replaces what lies on the target.
TEST(TopMenuItem, DropDepthFadeAndReplacement) {
    Wardrobe room;
    SceneObject* target = room.Target(1);
    auto icon = room.Button(0)->Child(0)->GetComponent<Image>()->sprite;
    Vec2 from = room.ButtonAt(0);
    room.DragAndRelease(from, from - Vec2{0, 4 * kUnitsPerWorld});
    // First a gentle "no": the copy shakes where it was let go, still opaque.
    float tilt = 0;
    for (int i = 0; i < 15; ++i) {
        room.world.RunFrames(1);
        tilt = std::max(tilt, std::fabs(room.holder->Child(0)->LocalRotation()));
    }
    EXPECT_GT(tilt, 3);
    room.world.RunFor(DragHelper::kNoSeconds - 15.0f / 60);
    room.world.RunFor(0.25f);
    ASSERT_EQ(room.CopiesInHolder(), 1u);
    float alpha = room.holder->Child(0)->GetComponent<CanvasGroup>()->alpha;
    EXPECT_GT(alpha, 0.3f);
    EXPECT_LT(alpha, 0.8f);
    room.world.RunFor(0.4f);
    EXPECT_EQ(room.CopiesInHolder(), 0u);
    EXPECT_EQ(room.LiveChildren(target), 0u);
    EXPECT_EQ(room.Button(0)->Child(0)->GetComponent<Image>()->sprite, icon);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 2);

    room.DropBelow(0, 6);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 3);
    ASSERT_EQ(room.LiveChildren(target), 1u); // the drop cleared the target
    EXPECT_EQ(target->Child(0)->Name(), "M01_01");

    room.DropBelow(4, 6);
    room.world.RunFrames(1);
    ASSERT_EQ(room.LiveChildren(target), 1u);
    EXPECT_EQ(target->Child(0)->Name(), "M01_05");
    EXPECT_EQ(MiniGame1::CompletedActionNo, 3); // nappies count once
    EXPECT_EQ(room.CopiesInHolder(), 0u);
}

// The copy slides to the nearest target, the earlier one winning a tie; in distance mode it is
// accepted only strictly inside SnapDistance of the first target.
TEST(TopMenuItem, NearestTargetAndSnapDistance) {
    Wardrobe room;
    SceneObject* left = room.Box("Left", room.canvas, {-300, -300}, {10, 10}, false);
    SceneObject* right = room.Box("Right", room.canvas, {300, -300}, {10, 10}, false);
    SceneObject* far = room.Box("Far", room.canvas, {0, -700}, {10, 10}, false);
    auto aim = [&](TopMenuItem& item) {
        item.TargetPoint = {Ref<SceneObject>(left), Ref<SceneObject>(right), Ref<SceneObject>(far)};
    };
    struct Case {
        Vec2 dropUi;
        SceneObject* expected;
    };
    size_t button = 0;
    for (Case c : {Case{{0, -300}, left}, Case{{100, -300}, right}, Case{{0, -650}, far}}) {
        aim(room.Item(button));
        room.DropOn(button, Vec3{c.dropUi.x / kUnitsPerWorld, c.dropUi.y / kUnitsPerWorld, 0});
        EXPECT_EQ(room.LiveChildren(c.expected), 1u) << c.expected->Name();
        EXPECT_EQ(c.expected->Child(0)->Name(), room.Button(button)->Name());
        ++button;
    }

    // Distance mode, to the first target only.
    struct Near {
        float offset;
        bool accepted;
    };
    for (Near n : {Near{0.8f, true}, Near{1.2f, false}}) {
        SCOPED_TRACE(n.offset);
        TopMenuItem& item = room.Item(button);
        item.TargetPoint = {Ref<SceneObject>(right), Ref<SceneObject>(left)};
        item.bUseSnapDistance = true;
        item.testPointOffset = {0.5f, 0, 0};
        Vec3 at = right->Position() - Vec3{0.5f + n.offset, 0, 0};
        size_t before = room.LiveChildren(right);
        room.DropOn(button, at);
        EXPECT_EQ(room.LiveChildren(right) == 1 &&
                      right->Child(0)->Name() == room.Button(button)->Name(),
                  n.accepted);
        (void)before;
        ++button;
    }
    room.world.RunFor(DragHelper::kNoSeconds + 0.6f);
    EXPECT_EQ(room.CopiesInHolder(), 0u);
}

// Leaving the app mid-drag and coming back ends the drag as if the finger had been lifted.
TEST(TopMenuItem, FocusRegainedMidDragEndsTheDrag) {
    Wardrobe room;
    Vec2 from = room.ButtonAt(2);
    room.DragAndHold(from, from - Vec2{0, 6 * kUnitsPerWorld});
    room.rt().SetFocus(false);
    room.world.RunFrames(3);
    room.rt().SetFocus(true);
    room.world.RunFor(0.4f);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 3);
    EXPECT_EQ(room.LiveChildren(room.Target(1)), 1u);
    Vec3 placed = room.Target(1)->Child(0)->Position();
    room.input().MoveTo(from);
    room.world.RunFor(0.3f);
    room.input().Release();
    room.world.RunFor(0.6f);
    EXPECT_EQ(room.CopiesInHolder(), 0u);
    EXPECT_EQ(room.Target(1)->Child(0)->Position(), placed);
}

// A re-grab while the last copy is still fading is ignored, so the fade cannot destroy the new
// copy under the finger; once the fade is over the button drags again.
TEST(TopMenuItem, ReGrabWhileTheCopyFades) {
    Wardrobe room;
    Vec2 from = room.ButtonAt(0);
    Vec2 shortDrop = from - Vec2{0, 2 * kUnitsPerWorld};
    room.DragAndRelease(from, shortDrop, 0.5f);
    room.world.RunFor(0.1f);
    ASSERT_EQ(room.CopiesInHolder(), 1u);
    Ref<SceneObject> fading(room.holder->Child(0));

    room.DragAndHold(from, shortDrop, 0); // still fading: ignored
    EXPECT_EQ(room.CopiesInHolder(), 1u);
    EXPECT_FALSE(room.Item(0).bDrag);
    room.input().Release();
    room.world.RunFor(0.6f + DragHelper::kNoSeconds);
    EXPECT_FALSE(fading);
    EXPECT_EQ(room.CopiesInHolder(), 0u);

    Vec2 aside = from + Vec2{200, -3 * kUnitsPerWorld};
    room.DragAndHold(from, aside);
    ASSERT_EQ(room.CopiesInHolder(), 1u);
    Vec2 copyAt = room.ScreenOf(room.holder->Child(0));
    EXPECT_NEAR(copyAt.x, aside.x, 2);
    EXPECT_NEAR(copyAt.y, aside.y, 2);
    room.input().Release();
    room.world.RunFor(0.7f + DragHelper::kNoSeconds);
    EXPECT_EQ(room.CopiesInHolder(), 0u);
}

namespace {

// What the items of other scenes tell the controller on the main camera.
class ItemMessages : public Behaviour {
public:
    std::vector<std::string> got;
    static void Describe(TypeInfo<ItemMessages>& t) {
        t.Method("NextPhase", &ItemMessages::NextPhase);
        t.Method("PlayRecord", &ItemMessages::PlayRecord);
    }
    void NextPhase(std::string phase) { got.push_back("NextPhase " + phase); }
    void PlayRecord(std::string key) { got.push_back("PlayRecord " + key); }
};
TEST_COMPONENT(ItemMessages)

// Items placed in a scene: named with catalogue keys, one target each unless told.
struct Placed : DressingRoom {
    explicit Placed(const std::string& scene) : DressingRoom(DressingOptions{scene, true, false}) {
        messages = camera->AddComponent<ItemMessages>();
        Settle();
    }
    ItemMessages* messages = nullptr;
    SceneObject* Item(const std::string& key, Vec2 at, SceneObject* target) {
        SceneObject* b = Box(key, canvas, at, {180, 180});
        Box("Icon", b, {0, 0}, {150, 150})->GetComponent<Image>()->sprite =
            std::make_shared<engine::Sprite>();
        Box("Lock", b, {50, -50}, {60, 60})->SetActive(false);
        auto* item = b->AddComponent<TopMenuItem>();
        item->dragItemTemplate = copyTemplate;
        item->ActiveItemHolder = holder;
        item->TargetPoint = {Ref<SceneObject>(target)};
        world.RunFrames(1);
        return b;
    }
    void Drop(SceneObject* item, SceneObject* on) {
        DragAndRelease(ScreenOf(item), ScreenOf(on));
        world.RunFor(0.6f);
    }
    SpritePtr IconOf(SceneObject* item) { return item->Child(0)->GetComponent<Image>()->sprite; }
};

} // namespace

// Each scene hears of an accepted drop in its own words.
TEST(TopMenuItem, AcceptedDropsTellTheirScene) {
    struct Case {
        const char* scene;
        const char* target;
        std::vector<std::string> expected;
    };
    for (const Case& c :
         {Case{"Minigame 2", "Bath", {"NextPhase GiveToy"}},
          Case{"Minigame 3", "Cucla", {"NextPhase GivePacifier"}},
          Case{"Minigame 3", "Cradle", {"NextPhase GiveToy"}}, Case{"Minigame 5A", "Table", {}}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.target);
        Placed room(c.scene);
        SceneObject* target = room.Box(c.target, room.canvas, {0, -300}, {10, 10}, false);
        SceneObject* item = room.Item("M06_01", {-300, 420}, target);
        room.Drop(item, target);
        EXPECT_EQ(room.messages->got, c.expected);
        EXPECT_EQ(target->ChildCount(), 1u);
    }
}

// In the nappy scene an item counts only while the controller's count is 1.
TEST(TopMenuItem, NappySceneCountsTheFirstStepOnly) {
    Placed room("Minigame 4");
    room.camera->AddComponent<Minigame4>();
    room.world.RunFor(1.5f);
    SceneObject* target = room.Box("Cream", room.canvas, {0, -300}, {10, 10}, false);
    SceneObject* item = room.Item("M05_01", {-300, 420}, target);
    Minigame4::CompletedActionNo = 1;
    room.Drop(item, target);
    EXPECT_EQ(Minigame4::CompletedActionNo, 2);
    room.Drop(item, target);
    EXPECT_EQ(Minigame4::CompletedActionNo, 2);
}

// Record mode: one record out at a time. Placing B gives A its icon back and makes it draggable
// again, while B shows the empty sleeve; a record let go short comes straight back.
TEST(TopMenuItem, RecordsOneAtATime) {
    Placed room("Minigame 8");
    SceneObject* gramophone = room.Box("Gramophone", room.canvas, {0, -300}, {10, 10}, false);
    auto empty = std::make_shared<engine::Sprite>();
    SceneObject* a = room.Item("M07_01", {-300, 420}, gramophone);
    SceneObject* b = room.Item("M07_02", {-100, 420}, gramophone);
    for (SceneObject* r : {a, b}) {
        auto* item = r->GetComponent<TopMenuItem>();
        item->bChangeIconSpriteOnDrag = true;
        item->emptyIconSprite = empty;
    }
    SpritePtr iconA = room.IconOf(a);
    SpritePtr iconB = room.IconOf(b);

    room.Drop(a, gramophone);
    EXPECT_EQ(room.messages->got, std::vector<std::string>{"PlayRecord M07_01"});
    EXPECT_EQ(room.IconOf(a), empty);
    EXPECT_FALSE(a->GetComponent<TopMenuItem>()->bSelectable);
    room.Drop(a, gramophone); // its record is out: no second copy
    EXPECT_EQ(room.messages->got.size(), 1u);

    room.Drop(b, gramophone);
    EXPECT_EQ(room.messages->got.back(), "PlayRecord M07_02");
    EXPECT_EQ(room.IconOf(a), iconA);
    EXPECT_TRUE(a->GetComponent<TopMenuItem>()->bSelectable);
    EXPECT_EQ(room.IconOf(b), empty);
    ASSERT_EQ(gramophone->ChildCount(), 1u);
    EXPECT_EQ(gramophone->Child(0)->GetComponent<Image>()->sprite, iconB);

    Vec2 from = room.ScreenOf(a);
    room.DragAndRelease(from, from - Vec2{0, 2 * kUnitsPerWorld});
    room.world.RunFor(0.1f);
    EXPECT_EQ(room.IconOf(a), iconA);
    EXPECT_TRUE(a->GetComponent<TopMenuItem>()->bSelectable);
    EXPECT_EQ(room.messages->got.size(), 2u);
}

// Above "TopMovementLimit" the copy's top edge stays on the line while it still follows the
// finger sideways.
TEST(TopMenuItem, CopyStaysBelowTheMovementLimit) {
    Placed room("Minigame 3");
    SceneObject* limit = room.Box("TopMovementLimit", room.canvas, {0, 100}, {10, 10}, false);
    SceneObject* target = room.Box("Cradle", room.canvas, {0, -300}, {10, 10}, false);
    SceneObject* item = room.Item("M06_02", {-300, -100}, target);
    item->GetComponent<TopMenuItem>()->ImgeSize = {200, 120};
    room.DragAndHold(room.ScreenOf(item), DressingRoom::ScreenOfUi({300, 400}));
    ASSERT_EQ(room.CopiesInHolder(), 1u);
    SceneObject* copy = room.holder->Child(0);
    SceneObject* marker = copy->Find("TTML");
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(marker->Position().y, limit->Position().y, 0.01f);
    EXPECT_NEAR(copy->Position().x, 300 / kUnitsPerWorld, 0.01f);
    room.input().Release();
    room.world.RunFor(0.7f);
}
