// The draggable items of the feeding scenes, on the blender scene: which target a drop takes,
// the one-item rule, the fruit's flight and what must not break it, items without an arrival,
// the tissue's start-up, and a drag cut short by leaving the app.

#include "game/minigames/Minigame5A.h"
#include "tests/game/minigames/FeedingRoom.h"

#include <cmath>

using namespace feeding_test;

namespace {

struct Blender : FeedingRoom {
    Blender() : FeedingRoom("Minigame 5A") {}
    DragItem& Fruit(int n) { return Get<DragItem>("Canvas/Fruit" + std::to_string(n)); }
    Vec3 Drop() { return At("Canvas/Blender/DropPoint"); }
    Minigame5A& Game() { return Get<Minigame5A>("Main Camera"); }
    // Carries fruit n so that it is let go at a world point.
    void Throw(int n, Vec3 to) { CarryObject("Canvas/Fruit" + std::to_string(n), to); }
};

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// Two target points within reach: the nearer wins, at equal distance the earlier one; a point
// exactly testDistance away does not count, and with none in reach the item slides back.
TEST(DragItem, DropTakesTheNearestTargetStrictlyInReach) {
    struct Case {
        float first, second; // distances of the two targets from the test point
        int expected;        // 0, 1, or -1 for none
    };
    const Case cases[] = {
        {1.0f, 0.5f, 1}, {0.5f, 1.0f, 0}, {0.8f, 0.8f, 0}, {2.5f, 3.0f, -1}, {2.5f, 2.4f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " / " << c.second);
        Blender room;
        DragItem& fruit = room.Fruit(1);
        const Vec3 at = fruit.TestPoint->Position();
        SceneObject* a = room.rt().CreateObject("A", room.Find("Canvas"));
        SceneObject* b = room.rt().CreateObject("B", room.Find("Canvas"));
        a->SetPosition(at + Vec3{c.first, 0, 0});
        b->SetPosition(at + Vec3{0, -c.second, 0});
        fruit.TargetPoint = {Ref<SceneObject>(a), Ref<SceneObject>(b)};
        fruit.TestTarget();
        room.world.RunFrames(2);
        SceneObject* expected = c.expected == 0 ? a : c.expected == 1 ? b : nullptr;
        if (expected) {
            EXPECT_EQ(fruit.Object()->Parent(), expected);
        } else {
            EXPECT_TRUE(fruit.bMovingBack);
            EXPECT_FALSE(fruit.Snapping());
        }
    }
}

// Only the item whose number is allowed moves; the others stay put and keep their start.
TEST(DragItem, OneItemRuleKeepsOtherItemsStill) {
    Blender room;
    DragItem::OneItemEnabledNo = 2;
    const Vec3 start = room.At("Canvas/Fruit1");
    room.Throw(1, room.Drop());
    room.world.RunFor(1.5f);
    EXPECT_EQ(room.At("Canvas/Fruit1"), start);
    EXPECT_EQ(room.Fruit(1).StartPosition, start);
    EXPECT_TRUE(room.recorder->phases.empty());
    room.Throw(2, room.Drop());
    room.world.RunFor(1.5f);
    EXPECT_EQ(room.recorder->Count("FruitBlender"), 1);
    EXPECT_EQ(room.recorder->chops, std::vector<int>{2});
    EXPECT_EQ(DragItem::OneItemEnabledNo, -1);
}

// A fruit grabbed again while it flies keeps flying: it reports once and the next fruit can be
// dragged. Dropped right above the blender, or within 0.2 of it, it drops in without a flight.
TEST(DragItem, FruitFlightSurvivesAGrabAndDegeneratePaths) {
    {
        Blender room;
        DragItem& fruit = room.Fruit(1);
        Vec3 beside = room.Drop() - Vec3{1.5f, 0, 0};
        room.Throw(1, beside);
        ASSERT_TRUE(fruit.Snapping());
        room.world.RunFor(0.2f);
        ASSERT_EQ(fruit.Object()->Parent(), room.Find("Canvas/Blender/DropPoint"));
        Vec3 flying = fruit.Object()->Position();
        room.Carry(flying, flying - Vec3{3, 0, 0}, 0.3f);
        room.world.RunFor(1.5f);
        EXPECT_EQ(room.recorder->Count("FruitBlender"), 1);
        EXPECT_EQ(room.Game().fruitCount, 1);
        room.Throw(2, room.Drop());
        room.world.RunFor(1.5f);
        EXPECT_EQ(room.Game().fruitCount, 2);
    }
    for (Vec3 offset : {Vec3{0, 1, 0}, Vec3{0.1f, -0.1f, 0}}) {
        SCOPED_TRACE(offset.y);
        Blender room;
        DragItem& fruit = room.Fruit(1);
        // Let go with the test point exactly over the drop point's x, or just beside it.
        Vec3 point = fruit.TestPoint->Position() - fruit.Object()->Position();
        fruit.Object()->SetPosition(room.Drop() + offset - point);
        fruit.TestTarget();
        Ref<SceneObject> f(fruit.Object());
        for (int i = 0; i < 40 && f; ++i) {
            room.world.RunFrames(1);
            if (f) {
                EXPECT_TRUE(Finite(f->Position())) << "frame " << i;
            }
        }
        room.world.RunFor(1);
        EXPECT_EQ(room.recorder->Count("FruitBlender"), 1);
    }
}

// An item whose kind has no arrival gives the turn back and slides home instead of locking
// every item of the scene.
TEST(DragItem, ItemWithoutArrivalSlidesBackAndUnlocksTheScene) {
    Blender room;
    DragItem& odd = room.Fruit(1);
    odd.animationType = "Foo";
    const Vec3 start = room.At("Canvas/Fruit1");
    room.Throw(1, room.Drop());
    room.world.RunFor(1);
    EXPECT_EQ(DragItem::OneItemEnabledNo, -1);
    EXPECT_EQ(room.At("Canvas/Fruit1"), start);
    EXPECT_EQ(room.Find("Canvas/Fruit1")->Parent(), room.Find("Canvas"));
    room.Throw(2, room.Drop());
    room.world.RunFor(1.5f);
    EXPECT_EQ(room.recorder->Count("FruitBlender"), 1);
}

// The tissue made active mid-scene ignores a grab during its start-up, then wipes normally;
// with the face dirt already gone the wipe still reports and logs nothing.
TEST(DragItem, TissueGrabbedDuringStartUpStillWipes) {
    for (bool dirtGone : {false, true}) {
        SCOPED_TRACE(dirtGone);
        Blender room;
        if (dirtGone) {
            room.rt().Destroy(room.Find("CleanWithTissue"));
        }
        DragItem::OneItemEnabledNo = 4;
        SceneObject* tissue = room.Find("Canvas/Tissue");
        tissue->GetComponent<CanvasGroup>()->alpha = 1;
        tissue->SetActive(true);
        room.world.RunFrames(1);
        room.Carry(tissue->Position(), room.At("Canvas/Baby/Mouth"), 0.2f);
        EXPECT_FALSE(room.Get<DragItem>("Canvas/Tissue").bDrag);
        room.world.RunFor(1);
        room.world.ClearLog();
        room.CarryObject("Canvas/Tissue", room.At("Canvas/Baby/Mouth"));
        room.world.RunFor(2);
        EXPECT_EQ(room.recorder->Count("CleanBaby"), 1);
        EXPECT_EQ(room.rt().Find("CleanWithTissue"), nullptr);
        EXPECT_TRUE(room.world.LogLines().empty());
    }
}

// Losing the focus mid-drag and coming back returns the fruit to where the drag began; coming
// back without a drag changes nothing, and a second move back while one runs is ignored.
TEST(DragItem, FocusRegainedMidDragSlidesBack) {
    Blender room;
    DragItem& fruit = room.Fruit(1);
    SceneObject* canvas = room.Find("Canvas");
    const Vec3 start = fruit.Object()->Position();
    room.Carry(start, start + Vec3{2, 2, 0}, 0.3f, false);
    ASSERT_TRUE(fruit.bDrag);
    room.rt().SetFocus(false);
    room.world.RunFrames(1);
    room.rt().SetFocus(true);
    fruit.StartMoveBack();
    room.world.RunFor(0.8f);
    room.input().Release();
    room.world.RunFor(0.2f);
    EXPECT_FALSE(fruit.bDrag);
    EXPECT_EQ(fruit.Object()->Position(), start);
    EXPECT_EQ(fruit.Object()->Parent(), canvas);
    room.rt().SetFocus(false);
    room.rt().SetFocus(true);
    room.world.RunFor(0.6f);
    EXPECT_EQ(fruit.Object()->Position(), start);
    EXPECT_TRUE(room.recorder->phases.empty());
}

// An emptied carton slides back to where its drag began, keeps its animator on, and cannot be
// taken again.
TEST(DragItem, EmptiedContainerReturnsUsed) {
    FeedingRoom room("Minigame 5B");
    DragItem& milk = room.Get<DragItem>("Canvas/Milk");
    const Vec3 start = milk.Object()->Position();
    room.CarryObject("Canvas/Milk", room.At("Canvas/Dish/PourPoint"));
    // Half a second into place, 1.4 s of pouring, half a second back.
    room.world.RunFor(2.6f);
    EXPECT_EQ(room.recorder->Count("InsertMilk"), 1);
    EXPECT_EQ(milk.Object()->Position(), start);
    EXPECT_TRUE(milk.bIskoriscen);
    EXPECT_TRUE(milk.animator->IsEnabled());
    DragItem::OneItemEnabledNo = -1;
    room.Carry(start, room.At("Canvas/Dish/PourPoint"), 0.3f, false);
    EXPECT_FALSE(milk.bDrag);
    EXPECT_EQ(milk.Object()->Position(), start);
    room.input().Release();
}

// A scene naming an item kind without an arrival does not load, and says where.
TEST(DragItem, SceneWithAKindWithoutArrivalIsRefused) {
    testing_support::TestWorld world;
    std::vector<std::string> errors;
    const std::string scene = R"({"objects": [{"name": "Odd", "components": [
        {"type": "DragItem", "animationType": "Foo"}]}]})";
    EXPECT_FALSE(engine::SceneLoader::LoadSceneText(world.rt(), scene, "odd.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Odd: DragItem.animationType"), std::string::npos) << errors[0];
    EXPECT_EQ(world.rt().Find("Odd"), nullptr);
}
