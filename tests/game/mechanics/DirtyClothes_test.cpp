// The dirty pieces of the changing-clothes scene, dragged with the pointer: turn order, the
// basket's reach, the slide back and the flowers.

#include "game/mechanics/DragHelper.h"
#include "tests/game/minigames/DressingRoom.h"
#include "tests/support/TestComponent.h"

#include <algorithm>
#include <cmath>

using namespace dressing_test;

namespace {

// Receives what the pieces send in scenes without the dressing controller.
class BasketListener : public Behaviour {
public:
    std::vector<int> delivered;
    static void Describe(TypeInfo<BasketListener>& t) {
        t.Method("DirtyClothesInBasket", &BasketListener::DirtyClothesInBasket);
    }
    void DirtyClothesInBasket(int itemNo) { delivered.push_back(itemNo); }
};
TEST_COMPONENT(BasketListener)

struct Laundry : DressingRoom {
    explicit Laundry(DressingOptions o = {}) : DressingRoom(std::move(o)) {
        if (!mg) {
            listener = camera->AddComponent<BasketListener>();
        }
        Settle();
    }
    BasketListener* listener = nullptr;
    DirtyClothes& Piece(int i) { return *pieces[i]->GetComponent<DirtyClothes>(); }
    Vec2 BasketScreen() { return ScreenOf(basketPoint); }
};

} // namespace

// Piece 1 cannot be taken before piece 0 is in: it is not re-parented, runs no distance test
// and does not drift into the basket later on its own.
TEST(DirtyClothes, TurnOrderInTheDressingScene) {
    Laundry room;
    Vec3 start1 = room.pieces[1]->Position();
    room.DragAndHold(room.ScreenOf(room.pieces[1]), room.BasketScreen());
    EXPECT_EQ(room.pieces[1]->Parent(), room.canvas);
    EXPECT_FALSE(room.Piece(1).bDrag);
    EXPECT_FALSE(room.Piece(1).IsCallPending("TestDistance"));
    room.input().Release();
    room.world.RunFor(0.3f);

    // Piece 0 into the basket: drawn in, one message, gone half a second later.
    Ref<SceneObject> piece0(room.pieces[0]);
    room.DragAndHold(room.ScreenOf(room.pieces[0]), room.BasketScreen(), 0.3f);
    EXPECT_TRUE(room.Piece(0).bSnapToTarget);
    room.input().Release();
    // Grabbed again while it shrinks: nothing happens.
    room.DragAndRelease(room.BasketScreen(), room.BasketScreen() - Vec2{300, 0}, 0.2f);
    room.world.RunFor(0.6f);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 1);
    EXPECT_EQ(room.TutorialPhase(), 1);
    room.world.RunFor(0.5f);
    EXPECT_FALSE(piece0);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 1);

    // Now it is piece 1's turn; it lay still all along.
    room.world.RunFor(1);
    EXPECT_EQ(room.pieces[1]->Position(), start1);
    EXPECT_FALSE(room.Piece(1).bSnapToTarget);
    EXPECT_FALSE(room.Piece(1).IsCallPending("TestDistance"));
    room.DragAndHold(room.ScreenOf(room.pieces[1]), room.BasketScreen(), 0.3f);
    room.input().Release();
    room.world.RunFor(1.2f);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 2);
    EXPECT_EQ(room.menu->activeMenu, 1);
}

TEST(DirtyClothes, OtherScenesNeverHoldAPieceBack) {
    Laundry room(DressingOptions{.scene = "Minigame 4", .controller = false});
    room.DragAndHold(room.ScreenOf(room.pieces[1]), room.BasketScreen(), 0.3f);
    room.input().Release();
    room.world.RunFor(1.2f);
    EXPECT_EQ(room.listener->delivered, std::vector<int>{1});
}

// Drawn in only strictly below SnapDistance.
TEST(DirtyClothes, SnapDistanceIsStrict) {
    Laundry room;
    DirtyClothes& piece = room.Piece(0);
    float exact = engine::Distance2D(piece.TestPoint->Position(), piece.TargetPoint->Position());
    piece.SnapDistance = exact;
    piece.TestDistance();
    EXPECT_FALSE(piece.bSnapToTarget);
    piece.SnapDistance = std::nextafter(exact, 100.0f);
    piece.TestDistance();
    EXPECT_TRUE(piece.bSnapToTarget);
    room.world.RunFor(1.2f);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 1);
}

// Let go away from the basket, a piece shakes a gentle "no", waits 0.1 s and slides back at 10
// units per second; let go within 0.05 of its place it is put back at once.
TEST(DirtyClothes, SlidesBackAtTenUnitsPerSecond) {
    struct Case {
        float distance;
        float halfwayAt;
        float doneBy;
    };
    // Let go away from the basket, it first says a gentle "no" where it is.
    const float no = DragHelper::kNoSeconds;
    for (Case c : {Case{5, 0.1f + no + 0.25f, 0.1f + no + 0.5f + 0.1f},
                   Case{2, 0.1f + no + 0.1f, 0.1f + no + 0.3f}, Case{0, 0, 0.15f + no}}) {
        SCOPED_TRACE(c.distance);
        Laundry room;
        SceneObject* piece = room.pieces[0];
        Vec3 start = piece->Position();
        Vec2 from = room.ScreenOf(piece);
        Vec2 to = from + Vec2{c.distance * kUnitsPerWorld, 0};
        room.input().Press(from);
        room.input().MoveTo(from + Vec2{40, 0}); // past the drag threshold
        for (int i = 1; i <= 10; ++i) {
            room.input().MoveTo(from + (to - from) * (float(i) / 10));
        }
        room.world.RunFor(1.5f);
        EXPECT_NEAR(engine::Distance(piece->Position(), start), c.distance, 0.01f);
        EXPECT_EQ(piece->Parent(), room.holder);
        room.input().Release();
        float tilt = 0;
        for (int i = 0; i < 20; ++i) {
            room.world.RunFrames(1);
            tilt = std::max(tilt, std::fabs(piece->LocalRotation()));
        }
        EXPECT_GT(tilt, 3);
        EXPECT_NEAR(engine::Distance(piece->Position(), start), c.distance, 0.01f);
        const float watched = 20.0f / 60;
        if (c.halfwayAt > 0) {
            room.world.RunFor(c.halfwayAt - watched);
            EXPECT_NEAR(engine::Distance(piece->Position(), start), c.distance / 2, 0.4f);
            EXPECT_FALSE(room.Piece(0).bEnableDrag);
        }
        room.world.RunFor(c.doneBy - std::max(c.halfwayAt, watched));
        EXPECT_EQ(piece->Position(), start);
        EXPECT_EQ(piece->LocalRotation(), 0);
        EXPECT_EQ(piece->Parent(), room.canvas);
        EXPECT_TRUE(room.Piece(0).bEnableDrag);
        EXPECT_FALSE(room.Piece(0).IsCallPending("TestDistance"));
    }
}

TEST(DirtyClothes, FocusRegainedMidDragSlidesBack) {
    Laundry room;
    SceneObject* piece = room.pieces[0];
    Vec3 start = piece->Position();
    Vec2 from = room.ScreenOf(piece);
    room.DragAndHold(from, from + Vec2{300, 200});
    room.rt().SetFocus(false);
    room.world.RunFrames(2);
    room.rt().SetFocus(true);
    room.input().MoveTo(from + Vec2{500, 300}); // the finger is still down
    room.world.RunFor(0.6f);
    EXPECT_EQ(piece->Position(), start);
    room.input().Release();
    room.world.RunFor(0.3f);
    EXPECT_EQ(piece->Position(), start);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 0);
}

// The flower fades in over 0.25 s while a piece is dragged. After a slide back, piece 0's flower
// stays in "Minigame 1" (the first nappy clears it) while piece 1's fades out; in "Minigame 4" it
// always fades out.
TEST(DirtyClothes, FlowersAfterASlideBack) {
    struct Case {
        const char* scene;
        int piece;
        bool staysVisible;
    };
    for (Case c : {Case{"Minigame 1", 0, true}, Case{"Minigame 1", 1, false},
                   Case{"Minigame 4", 0, false}}) {
        SCOPED_TRACE(std::string(c.scene) + " piece " + std::to_string(c.piece));
        bool dressing = std::string(c.scene) == "Minigame 1";
        Laundry room(DressingOptions{.scene = c.scene, .controller = dressing});
        if (dressing) {
            MiniGame1::CompletedActionNo = c.piece;
        }
        Image* flower = room.flowers[c.piece];
        Vec2 from = room.ScreenOf(room.pieces[c.piece]);
        room.input().Press(from);
        room.input().MoveTo(from + Vec2{0, 60});
        room.world.RunFor(0.12f);
        EXPECT_NEAR(flower->color.a, 0.45f, 0.15f);
        room.world.RunFor(0.2f);
        EXPECT_FLOAT_EQ(flower->color.a, 1);
        room.input().Release();
        room.world.RunFor(1.0f);
        EXPECT_FLOAT_EQ(flower->color.a, c.staysVisible ? 1.0f : 0.0f);
    }
}

// The first nappy on the baby clears piece 0's flower, the scene's "Flower", in 0.25 s.
TEST(DirtyClothes, FirstNappyClearsTheFlower) {
    Laundry room;
    room.flowers[0]->color = Color{1, 1, 1, 1};
    room.PiecesDelivered();
    room.world.RunFor(1);
    Vec2 from = room.ScreenOf(room.menu->itemButtons[0].Get());
    room.DragAndRelease(from, from - Vec2{0, 6 * kUnitsPerWorld});
    room.world.RunFor(0.15f);
    EXPECT_GT(room.flowers[0]->color.a, 0);
    EXPECT_LT(room.flowers[0]->color.a, 1);
    room.world.RunFor(0.3f);
    EXPECT_FLOAT_EQ(room.flowers[0]->color.a, 0);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 3);
}
