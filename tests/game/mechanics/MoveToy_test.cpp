// The toys of the tidying scene on a small shelf built in code: which place a toy takes when
// it is let go, the slide back, and what a toy on its shelf no longer does. UI point (x, y)
// from the canvas centre is screen pixel (960 + x, 540 + y) and world point (x, y) / 108.

#include "game/mechanics/MoveToy.h"

#include "game/mechanics/DragHelper.h"
#include "game/platform/ui.h"
#include "tests/support/TestComponent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace game;

namespace {

constexpr float kUnit = 108;

// Stands in for the minigame on the main camera.
class PhaseCounter : public Behaviour {
public:
    int phases = 0;
    static void Describe(TypeInfo<PhaseCounter>& t) {
        t.Method("NextPhase", &PhaseCounter::NextPhase);
    }
    void NextPhase() { ++phases; }
};
TEST_COMPONENT(PhaseCounter)

struct ToyRoom {
    testing_support::TestWorld world;
    SceneObject* canvas = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* limit = nullptr;
    std::vector<SceneObject*> places;
    std::vector<SceneObject*> toys;
    PhaseCounter* counter = nullptr;

    // Places and toys at UI points; every toy gets every place but the last one, which stands
    // for a place of another shelf.
    ToyRoom(std::vector<Vec2> placeAt, std::vector<Vec2> toyAt) {
        Runtime& rt = world.rt();
        rt.SetScreenSize(1920, 1080);
        rt.BeginBatch();
        SceneObject* cam = rt.CreateObject("Main Camera");
        cam->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        counter = cam->AddComponent<PhaseCounter>();
        canvas = rt.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        SceneObject* shelf = Box("Shelf", canvas, {0, 0}, {10, 10});
        for (size_t i = 0; i < placeAt.size(); ++i) {
            places.push_back(Box("Place" + std::to_string(i), shelf, placeAt[i], {10, 10}));
        }
        // Off the canvas centre (by whole and half world units, so that distances stay exact),
        // so that the drag holder's move to it shows.
        const Vec2 floorAt{-kUnit, -kUnit / 2};
        SceneObject* floor = Box("Floor", canvas, floorAt, {10, 10});
        for (size_t i = 0; i < toyAt.size(); ++i) {
            SceneObject* toy =
                Box("Toy" + std::to_string(i), floor, toyAt[i] - floorAt, {150, 150});
            auto* m = toy->AddComponent<MoveToy>();
            m->ShelfIndex = 1;
            for (size_t p = 0; p + 1 < places.size(); ++p) {
                m->TargetPoint.emplace_back(places[p]);
            }
            Box("Picture", toy, {0, 0}, {150, 150})->AddComponent<Image>();
            toys.push_back(toy);
        }
        holder = Box("ActiveItemHolder", canvas, {0, 0}, {10, 10});
        limit = Box("TopMovementLimit", canvas, {0, 400}, {10, 10});
        rt.EndBatch();
        world.RunFor(0.3f);
    }

    SceneObject* Box(const std::string& name, SceneObject* parent, Vec2 at, Vec2 size) {
        SceneObject* o = world.rt().CreateObject(name, parent);
        auto* r = o->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(at);
        return o;
    }
    MoveToy& Toy(size_t i) { return *toys[i]->GetComponent<MoveToy>(); }
    static Vec2 Screen(Vec2 ui) { return {960 + ui.x, 540 + ui.y}; }
    static Vec3 World(Vec2 ui) { return {ui.x / kUnit, ui.y / kUnit, 0}; }
    void Drag(Vec2 from, Vec2 to, float hold = 0.8f) {
        world.backend().Press(Screen(from));
        for (int i = 1; i <= 12; ++i) {
            world.backend().MoveTo(Screen(from + (to - from) * (static_cast<float>(i) / 12)));
        }
        world.RunFor(hold);
    }
};

} // namespace

// Let go at a point: the place the toy takes, or none (it slides back under its old parent).
TEST(MoveToy, PlaceTakenWhenLetGo) {
    struct Case {
        const char* what;
        Vec2 at;                     // where the toy is let go (UI units)
        std::optional<size_t> place; // the place it takes
    };
    // Places 0 and 1 are one unit apart; place 2 is taken by toy 1; place 3 is another shelf's.
    const std::vector<Vec2> placeAt{{0, 0}, {kUnit, 0}, {300, 0}, {-300, 0}};
    const Case cases[] = {
        {"both within reach, the nearer", {70, 20}, 1},
        {"equal distance, the earlier", {kUnit / 2, 0}, 0},
        {"exactly the reach away", {0, kUnit}, std::nullopt},
        {"just within the reach", {0, kUnit - 1}, 0},
        {"near a taken place only", {300, 10}, std::nullopt},
        {"near a place of another shelf", {-300, 0}, std::nullopt},
        {"far from everything", {-600, 300}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToyRoom room(placeAt, {{-600, -300}, {-400, -300}});
        room.toys[1]->SetParent(room.places[2], false);
        room.toys[1]->SetLocalPosition({0, 0, 0});
        SceneObject* floor = room.toys[0]->Parent();
        Vec3 start = room.toys[0]->Position();

        room.toys[0]->SetPosition(ToyRoom::World(c.at));
        room.Toy(0).TestTarget();
        room.world.RunFor(0.7f + DragHelper::kNoSeconds); // a refused toy says "no" first
        if (c.place) {
            EXPECT_EQ(room.toys[0]->Parent(), room.places[*c.place]);
            EXPECT_NEAR(engine::Distance(room.toys[0]->LocalPosition(), {0, 0, 0}), 0, 1e-4f);
            EXPECT_TRUE(room.Toy(0).bIskoriscen);
            EXPECT_EQ(room.counter->phases, 1);
        } else {
            EXPECT_EQ(room.toys[0]->Parent(), floor);
            EXPECT_NEAR(engine::Distance(room.toys[0]->Position(), start), 0, 1e-4f);
            EXPECT_FALSE(room.Toy(0).bMovingBack);
            EXPECT_EQ(room.counter->phases, 0);
        }
    }
}

// Put down with its picture on its own shelf, beside a taken place and out of reach of a free
// one, a toy takes the nearest free place there; dropped off the shelf it shakes its head and
// slides back.
TEST(MoveToy, ShelfTakesItAnywhereOnIt) {
    ToyRoom room({{0, 0}, {kUnit, 0}, {300, 0}, {-300, 0}}, {{-600, -300}, {-400, -300}});
    room.places[0]->Parent()->GetComponent<RectTransform>()->SetSizeDelta({700, 150});
    room.toys[1]->SetParent(room.places[2], false);
    room.toys[1]->SetLocalPosition({0, 0, 0});
    room.Drag({-600, -300}, {300, 60});
    room.world.backend().Release();
    room.world.RunFor(0.5f);
    EXPECT_EQ(room.toys[0]->Parent(), room.places[1]);
    EXPECT_EQ(room.counter->phases, 1);

    ToyRoom off({{0, 0}, {kUnit, 0}, {300, 0}, {-300, 0}}, {{-600, -300}});
    off.places[0]->Parent()->GetComponent<RectTransform>()->SetSizeDelta({700, 150});
    const Vec3 start = off.toys[0]->Position();
    off.Drag({-600, -300}, {-600, 250});
    off.world.backend().Release();
    float tilt = 0;
    for (int i = 0; i < 15; ++i) {
        off.world.RunFrames(1);
        tilt = std::max(tilt, std::fabs(off.toys[0]->LocalRotation()));
    }
    EXPECT_GT(tilt, 3);
    off.world.RunFor(1);
    EXPECT_NEAR(engine::Distance(off.toys[0]->Position(), start), 0, 1e-4f);
    EXPECT_EQ(off.toys[0]->LocalRotation(), 0);
    EXPECT_EQ(off.counter->phases, 0);
}

// A drag with the pointer: the toy keeps its grip, rides in the drag holder below the limit,
// slides into the free place in a quarter of a second, reports once and then stays put.
TEST(MoveToy, DraggedOntoItsShelfAndKeptThere) {
    ToyRoom room({{300, 0}, {600, 0}}, {{-400, 0}});
    MoveToy& toy = room.Toy(0);
    SceneObject* floor = room.toys[0]->Parent();

    // Taken 40 to the right of its centre and carried up past the limit.
    room.Drag({-360, 0}, {-360, 500});
    EXPECT_TRUE(toy.bDrag);
    EXPECT_EQ(room.toys[0]->Parent(), room.holder);
    EXPECT_NEAR(room.holder->Position().x, floor->Position().x, 1e-4f);
    EXPECT_NEAR(room.toys[0]->Position().x * kUnit, -400, 2);
    EXPECT_NEAR(room.toys[0]->Position().y * kUnit, 400, 2);

    // Over the place (the grip kept: the pointer is 40 right of it) and let go.
    room.world.backend().MoveTo(ToyRoom::Screen({340, 0}));
    room.world.RunFor(0.8f);
    room.world.backend().Release();
    room.world.RunFrames(1);
    EXPECT_TRUE(toy.bIskoriscen);
    EXPECT_EQ(room.counter->phases, 0);
    room.world.RunFor(0.3f);
    EXPECT_EQ(room.toys[0]->Parent(), room.places[0]);
    EXPECT_EQ(room.counter->phases, 1);

    // On its shelf it can no longer be taken.
    room.Drag({300, 0}, {-300, -300});
    room.world.backend().Release();
    room.world.RunFor(1);
    EXPECT_EQ(room.toys[0]->Parent(), room.places[0]);
    EXPECT_FALSE(toy.bDrag);
    EXPECT_EQ(room.counter->phases, 1);
}

// Let go elsewhere, the toy slides back in half a second; grabbed while sliding it does not
// react. Back in the app mid-drag, it slides back as if let go.
TEST(MoveToy, SlidesBackAndIgnoresGrabsMeanwhile) {
    ToyRoom room({{300, 0}, {600, 0}}, {{-400, 0}});
    MoveToy& toy = room.Toy(0);
    SceneObject* floor = room.toys[0]->Parent();
    Vec3 start = room.toys[0]->Position();

    room.Drag({-400, 0}, {0, -300});
    room.world.backend().Release();
    room.world.RunFor(0.2f);
    EXPECT_TRUE(toy.bMovingBack);
    Vec3 sliding = room.toys[0]->Position();
    room.Drag({sliding.x * kUnit, sliding.y * kUnit}, {0, 300}, 0.1f);
    EXPECT_FALSE(toy.bDrag);
    room.world.backend().Release();
    room.world.RunFor(0.5f);
    EXPECT_FALSE(toy.bMovingBack);
    EXPECT_EQ(room.toys[0]->Parent(), floor);
    EXPECT_NEAR(engine::Distance(room.toys[0]->Position(), start), 0, 1e-4f);

    room.Drag({-400, 0}, {300, 0});
    room.world.rt().SetFocus(false);
    room.world.RunFrames(1);
    room.world.rt().SetFocus(true);
    room.world.RunFrames(1);
    EXPECT_FALSE(toy.bDrag);
    EXPECT_TRUE(toy.bMovingBack);
    room.world.backend().Release();
    room.world.RunFor(0.7f);
    EXPECT_EQ(room.toys[0]->Parent(), floor);
    EXPECT_NEAR(engine::Distance(room.toys[0]->Position(), start), 0, 1e-4f);
    EXPECT_EQ(room.counter->phases, 0);
}
