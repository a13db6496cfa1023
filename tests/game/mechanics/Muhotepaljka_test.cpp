// The fly swatter: slides in once enabled, flies to a tap (never above the movement limit),
// strikes at the clip's event and squashes what is in reach; taps during a strike and after it
// was put away do nothing.

#include "tests/game/mechanics/SwatWorld.h"

using namespace swat_test;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 0.02f) {
    EXPECT_LT(engine::Distance2D(a, b), tolerance)
        << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

} // namespace

TEST(Muhotepaljka, SlidesInOnlyOnceEnabled) {
    SwatWorld room({.mosquitoes = 0});
    room.world.RunFor(1);
    ExpectNear(room.picture->Position(), {5, -2});
    room.swatter->bEnabled = true;
    room.world.RunFor(0.12f);
    Vec3 half = room.picture->Position();
    EXPECT_GT(half.x, 2);
    EXPECT_LT(half.x, 3.5f);
    room.world.RunFor(0.15f);
    ExpectNear(room.picture->Position(), {0.5f, -2});
}

// Taps: ignored while disabled and during a strike; the swatter goes to the tap, or only up to
// the movement limit's height (world y 2 here), and without a limit anywhere.
TEST(Muhotepaljka, GoesWhereTappedUpToTheLimitAndIgnoresTapsWhileStriking) {
    struct Case {
        bool limit;
        Vec3 tap;
        Vec3 lands;
    };
    for (Case c :
         {Case{true, {-2, 1}, {-2, 1}}, Case{true, {1, 4}, {1, 2}}, Case{false, {1, 4}, {1, 4}}}) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " tap " << c.tap.y);
        SwatWorld room({.mosquitoes = 0, .limit = c.limit});
        room.world.TapWorld(c.tap); // before play begins
        room.world.RunFor(0.5f);
        EXPECT_FALSE(room.swatter->bAnimation);
        EXPECT_EQ(room.Smacks(), 0);

        room.swatter->bEnabled = true;
        room.world.RunFor(0.3f);
        room.world.TapWorld(c.tap);
        EXPECT_TRUE(room.swatter->bAnimation);
        room.world.TapWorld({-3, -1}); // during the strike: ignored
        room.world.RunFor(0.3f);
        ExpectNear(room.picture->Position(), c.lands);
        EXPECT_EQ(room.picture->Position().z, 0);
        EXPECT_FALSE(room.swatter->bAnimation);
        EXPECT_EQ(room.Smacks(), 1); // a strike sounds even when it hits nothing
        room.world.RunFor(0.5f);
        ExpectNear(room.picture->Position(), c.lands);
    }
}

// The strike squashes every mosquito within reach of the head at the strike moment, each once:
// two near ones give two hits, a far one and one on another layer are left alone.
TEST(Muhotepaljka, StrikeSquashesWhatIsInReachOnce) {
    SwatWorld room({.mosquitoes = 4});
    room.swatter->bEnabled = true;
    room.world.RunFor(0.5f);
    std::vector<MosquitoMove*> ms = room.Mosquitoes();
    Vec3 spot{-1, 0.5f};
    // The strike circle is 0.5 around the head, the mosquito's collider 55 UI units (~0.51).
    SwatWorld::Pin(*ms[0], {-1.3f, 0.7f});
    SwatWorld::Pin(*ms[1], {-0.4f, 0.5f});
    SwatWorld::Pin(*ms[2], {-2.2f, 0.5f});
    SwatWorld::Pin(*ms[3], {-1, 0.4f});
    ms[3]->Object()->layer = 0; // "Default": not a mosquito the swatter looks for
    room.world.TapWorld(spot);
    room.world.RunFor(0.35f);
    EXPECT_EQ(room.recorder->Count("MosquitoHit"), 2);
    EXPECT_TRUE(ms[0]->bUnisten);
    EXPECT_TRUE(ms[1]->bUnisten);
    EXPECT_FALSE(ms[2]->bUnisten);
    EXPECT_FALSE(ms[3]->bUnisten);

    // The squashed ones are still there for a moment: striking them again counts nothing.
    SwatWorld::Pin(*ms[0], spot);
    room.world.TapWorld(spot);
    room.world.RunFor(0.35f);
    EXPECT_EQ(room.recorder->Count("MosquitoHit"), 2);
    EXPECT_EQ(room.Smacks(), 2);
    EXPECT_TRUE(room.world.LogLines().empty()) << ::testing::PrintToString(room.world.LogLines());
}

TEST(Muhotepaljka, PutAwayForGood) {
    for (bool sounds : {true, false}) {
        SwatWorld room({.mosquitoes = 1, .sounds = sounds});
        room.swatter->bEnabled = true;
        room.world.RunFor(0.5f);
        Vec3 rest{0.5f, -2};
        SwatWorld::Pin(*room.Mosquito(0), rest);
        room.swatter->Hide();
        EXPECT_TRUE(room.picture->GetComponent<Animator>()->IsInState("completed"));
        room.world.TapWorld(rest);
        room.world.RunFor(1);
        EXPECT_FALSE(room.Mosquito(0)->bUnisten);
        EXPECT_LT(room.picture->LossyScale().x, 0.05f); // shrunk away
        // Without the sound service a strike is silent but still squashes.
        room.swatter->AnimSmackEnd();
        EXPECT_TRUE(room.Mosquito(0)->bUnisten);
        EXPECT_EQ(room.Smacks(), sounds ? 1 : 0);
    }
}
