// Mosquitoes: parked, then in from a side of the flight rectangle, wandering inside it; the
// shared buzz slots; squashing once.

#include "tests/game/mechanics/SwatWorld.h"

using namespace swat_test;

namespace {

bool InsideRectangle(Vec3 p) {
    return p.x >= -3 - 1e-3f && p.x <= 3 + 1e-3f && p.y >= -2 - 1e-3f && p.y <= 2 + 1e-3f;
}

} // namespace

// Over many seeds: parked for 0.2 s, then just outside the left or the right edge at a height
// inside the rectangle; the first flight takes 2 s; after that every point is inside and later
// flights are slower.
TEST(MosquitoMove, EntersFromASideAndWandersInsideTheRectangle) {
    int fromLeft = 0, fromRight = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        SwatWorld room({.seed = seed});
        MosquitoMove& m = *room.Mosquito(0);
        EXPECT_EQ(m.Object()->Position(), MosquitoMove::kParkedPosition);
        EXPECT_FALSE(m.bMove);
        room.world.RunFor(0.19f);
        EXPECT_EQ(m.Object()->Position(), MosquitoMove::kParkedPosition);
        room.world.RunFor(0.03f);
        ASSERT_TRUE(m.bMove);
        Vec3 entry = m.Object()->Position();
        EXPECT_EQ(entry.z, 0);
        EXPECT_GE(entry.y, -2);
        EXPECT_LE(entry.y, 2);
        if (entry.x < 0) {
            ++fromLeft;
            EXPECT_GE(entry.x, -6);
            EXPECT_LE(entry.x, -5);
        } else {
            ++fromRight;
            EXPECT_GE(entry.x, 5);
            EXPECT_LE(entry.x, 6);
        }
        room.world.RunFor(0.05f);
        Vec3 target = m.TargetPos;
        EXPECT_TRUE(InsideRectangle(target));
        room.world.RunFor(1.95f); // 2 s after the flight began it has arrived and flies on
        EXPECT_LT(engine::Distance2D(m.PrevTargetPos, target), 1e-3f);
        EXPECT_NE(m.TargetPos, target);
        EXPECT_GE(m.speed, 0.1f);
        EXPECT_LE(m.speed, 0.3f);
        for (int i = 0; i < 60; ++i) {
            room.world.RunFor(0.5f);
            ASSERT_TRUE(InsideRectangle(m.Object()->Position())) << "at step " << i;
        }
    }
    EXPECT_GT(fromLeft, 0);
    EXPECT_GT(fromRight, 0);
}

// Six mosquitoes share four buzz slots; a squashed buzzer frees its slot and a silent one takes
// it at its next new target. With sounds off nobody buzzes until sounds come back on, and then
// only at a new target.
TEST(MosquitoMove, AtMostFourBuzzAndASquashedOneHandsOnItsSlot) {
    {
        SwatWorld room({.mosquitoes = 6});
        std::vector<MosquitoMove*> ms = room.Mosquitoes();
        room.world.RunFor(1.2f); // the longest start delay is under 1.2 s
        EXPECT_EQ(MosquitoMove::activeSoundsCount, 4);
        EXPECT_EQ(SwatWorld::Buzzing(ms), 4);
        for (MosquitoMove* m : ms) {
            float pitch = m->Object()->GetComponent<SoundSource>()->Pitch();
            if (m->bSoundActive) {
                EXPECT_GE(pitch, 0.95f);
                EXPECT_LE(pitch, 1.5f);
            }
        }
        auto buzzer = std::find_if(ms.begin(), ms.end(), [](auto* m) { return m->bSoundActive; });
        auto silent = std::find_if(ms.begin(), ms.end(), [](auto* m) { return !m->bSoundActive; });
        (*buzzer)->Smack();
        EXPECT_EQ(MosquitoMove::activeSoundsCount, 3);
        EXPECT_FALSE((*buzzer)->Object()->GetComponent<SoundSource>()->IsPlaying());
        room.world.RunFor(0.5f);
        EXPECT_FALSE((*silent)->bSoundActive); // not before its next target
        room.world.RunFor(0.7f);               // the first flights (2 s) have all ended
        EXPECT_EQ(MosquitoMove::activeSoundsCount, 4);
        EXPECT_EQ(SwatWorld::Buzzing(room.Mosquitoes()), 4);
    }
    SwatWorld quiet({.mosquitoes = 2, .soundOn = false});
    quiet.world.RunFor(1.5f);
    EXPECT_EQ(MosquitoMove::activeSoundsCount, 0);
    SoundManager::soundOn = 1;
    quiet.world.RunFor(0.4f);
    EXPECT_EQ(MosquitoMove::activeSoundsCount, 0); // still on their first flights
    quiet.world.RunFor(0.5f);
    EXPECT_EQ(MosquitoMove::activeSoundsCount, 2);
    EXPECT_EQ(SwatWorld::Buzzing(quiet.Mosquitoes()), 2);
}

// Squashed once: the squashed picture shows, one "MosquitoHit", the buzz slot freed once; the
// mosquito goes on moving for its last second and is gone after it.
TEST(MosquitoMove, SquashedOnceThenGoneASecondLater) {
    SwatWorld room;
    MosquitoMove& m = *room.Mosquito(0);
    room.world.RunFor(1.0f);
    ASSERT_TRUE(m.bSoundActive);
    SceneObject* o = m.Object();
    Ref<SceneObject> ref(o);
    room.rt().SendNamed(o, "Smack", {}, Receiver::Required);
    room.rt().SendNamed(o, "Smack", {}, Receiver::Required);
    EXPECT_TRUE(m.bUnisten);
    EXPECT_FALSE(o->Child(0)->ActiveSelf());
    EXPECT_TRUE(o->Child(1)->ActiveSelf());
    EXPECT_EQ(room.recorder->phases, std::vector<std::string>{"MosquitoHit"});
    EXPECT_EQ(MosquitoMove::activeSoundsCount, 0);
    Vec3 before = o->Position();
    room.world.RunFor(0.9f);
    ASSERT_TRUE(ref);
    EXPECT_NE(o->Position(), before);
    room.world.RunFor(0.15f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(MosquitoMove::activeSoundsCount, 0);
}
