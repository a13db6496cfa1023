/*
 * Runs particle emitters in a test world and checks how many particles they emit, how long these
 * live, what is drawn for them and which field values a scene may give. Most tests start from a
 * burst-only emitter and change a few fields before the first frame, so that the expected counts
 * follow from simple sums. Time comes from the world's scaled clock, and the drawing tests turn
 * the live particles into quads through a fixed screen transform. Particles have a random source
 * apart from the game's, which is checked by comparing the game's next draw.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/DrawList.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using testing_support::TestWorld;

namespace {

// An emitter that only bursts: 30 particles at the start of each 1 s cycle, living 0.5 s.
ParticleSystem* MakeBurster(TestWorld& w, bool loop, SceneObject** out = nullptr) {
    // The emitter plays as soon as it is added, before the fields below are set. That does no harm
    // because nothing is emitted until a frame runs, so callers may also go on changing fields
    // until then.
    SceneObject* o = w.rt().CreateObject("fx");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->duration = 1;
    ps->loop = loop;
    ps->emissionRate = 0;
    ps->bursts = {{0, 30}};
    // Equal ends make the lifetime exact, so all particles of a burst die together.
    ps->startLifetime = {0.5f, 0.5f};
    if (out) {
        *out = o;
    }
    return ps;
}

TEST(ParticleSystemTest, BurstLivesItsLifetimeAndARunThatDoesNotLoopEnds) {
    TestWorld w;
    auto* ps = MakeBurster(w, false);
    EXPECT_TRUE(ps->IsPlaying()); // plays on awake
    w.RunFrames(1);
    EXPECT_EQ(ps->ParticleCount(), 30u);
    // A little over 0.4 s have passed, less than the 0.5 s lifetime. The next step goes beyond 0.6
    // s, where the particles are dead but the 1 s cycle is not over, and the last one goes past
    // its end.
    w.RunFor(0.4f);
    EXPECT_EQ(ps->ParticleCount(), 30u);
    w.RunFor(0.2f);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_TRUE(ps->IsPlaying()); // still inside its one cycle
    w.RunFor(0.5f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(ps->EmittedCount(), 30u);
    w.RunFor(2);
    EXPECT_EQ(ps->EmittedCount(), 30u);

    // Playing again starts a new cycle and bursts again.
    ps->Play();
    w.RunFrames(1);
    EXPECT_EQ(ps->ParticleCount(), 30u);
}

TEST(ParticleSystemTest, LoopingRepeatsBurstsAndRateEveryCycle) {
    TestWorld w;
    auto* ps = MakeBurster(w, true);
    ps->emissionRate = 10;
    ps->bursts = {{0, 5}, {0.5f, 3}};
    ps->startLifetime = {100, 100};
    // Stops just short of 3 s, where a fourth cycle would add another burst of 5. The rate adds 10
    // x 2.99, which is about 30.
    w.RunFor(2.99f);
    // Three cycles begun: 3 x (5 + 3) by bursts, about 30 by rate.
    EXPECT_NEAR(static_cast<double>(ps->EmittedCount()), 24 + 30, 1);
    EXPECT_TRUE(ps->IsPlaying());

    // One long frame crosses both cycles' bursts; none is lost or doubled.
    TestWorld w2;
    auto* big = MakeBurster(w2, true);
    big->bursts = {{0, 5}, {0.5f, 3}};
    big->startLifetime = {100, 100};
    w2.backend().frameTime = 2.25f;
    w2.RunFrames(1);
    // The frame covers 0 to 2.25 s: bursts of 5 at 0, 1 and 2, and bursts of 3 at 0.5 and 1.5, 21
    // in all.
    EXPECT_EQ(big->EmittedCount(), 3u * 5u + 2u * 3u);
}

TEST(ParticleSystemTest, StopEmissionOffAndClear) {
    TestWorld w;
    auto* ps = MakeBurster(w, true);
    ps->emissionRate = 20;
    ps->startLifetime = {1, 1};
    w.RunFor(0.5f);
    size_t live = ps->ParticleCount();
    // The burst gave 30 and half a second at 20 per second adds about 10, so more than 30 shows
    // that both sources were at work.
    ASSERT_GT(live, 30u);

    // Stop: nothing new, the live ones finish their lives.
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    uint64_t emitted = ps->EmittedCount();
    w.RunFor(0.3f);
    EXPECT_EQ(ps->EmittedCount(), emitted);
    EXPECT_GT(ps->ParticleCount(), 0u);
    // The youngest particle was born just before the stop and lives 1 s. The 0.3 s above and these
    // 0.8 s together outlast it.
    w.RunFor(0.8f);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsAlive());

    // Emission off: the clock runs on (the next cycle's burst is skipped), nothing is emitted.
    ps->Play();
    ps->SetEmissionEnabled(false);
    emitted = ps->EmittedCount();
    w.RunFor(1.5f);
    EXPECT_EQ(ps->EmittedCount(), emitted);
    EXPECT_TRUE(ps->IsPlaying());
    ps->SetEmissionEnabled(true);
    w.RunFor(0.2f);
    // 0.2 s at 20 per second is 4. What was held back in the 1.5 s before is not made up for, and
    // no burst falls into this stretch of the cycle.
    EXPECT_NEAR(static_cast<double>(ps->EmittedCount() - emitted), 4, 1);

    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST(ParticleSystemTest, HidingClearsAndShowingPlaysAgain) {
    TestWorld w;
    SceneObject* o = nullptr;
    auto* ps = MakeBurster(w, false, &o);
    o->SetActive(false);
    w.RunFrames(1);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsPlaying());

    o->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    w.RunFrames(1);
    EXPECT_EQ(ps->ParticleCount(), 30u);
    // Frozen with the game: scaled time drives the particles.
    w.rt().timeScale = 0;
    // Two seconds would be four lifetimes if the clock were running.
    w.RunFor(2);
    EXPECT_EQ(ps->ParticleCount(), 30u);
    w.rt().timeScale = 1;

    o->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    // Read when the object is shown again, so changing it while the object is hidden is enough to
    // keep the emitter still.
    ps->playOnAwake = false;
    o->SetActive(true);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST(ParticleSystemTest, DrawsOneQuadPerParticleThroughTheScreenTransform) {
    TestWorld w;
    SceneObject* o = nullptr;
    auto* ps = MakeBurster(w, false, &o);
    o->SetLocalPosition({2, 1, 0});
    ps->bursts = {{0, 4}};
    // No speed and no radius keep the particles exactly on the emitter at (2, 1), so the corners
    // can be worked out by hand.
    ps->startSpeed = {0, 0};
    ps->shapeRadius = 0;
    ps->startSize = {0.5f, 0.5f};
    ps->startLifetime = {1, 1};
    ps->fadeOut = 0.5f;
    ps->startColor = {1, 0, 0, 0.8f};
    w.RunFrames(1);

    DrawContext ctx;
    // 100 px per world unit, y down, origin at (960, 540).
    ctx.worldToScreen = {100, 0, 0, -100, 960, 540};
    ctx.alpha = 0.5f;
    DrawList list;
    ps->AppendDrawItems(list, ctx);
    ASSERT_EQ(list.count, 4u);
    const DrawItem& d = list.items[0];
    EXPECT_EQ(d.kind, DrawItem::Kind::SolidRect);
    EXPECT_EQ(d.source, ps);
    // Half of the 0.5 size is 0.25: the left edge is at 1.75 and the top at 1.25, times 100 px.
    // Corner 2 is the opposite one, at 2.25 and 0.75.
    EXPECT_NEAR(d.corners[0].x, 960 + 175, 0.01); // top left of a 0.5 unit square at (2, 1)
    EXPECT_NEAR(d.corners[0].y, 540 - 125, 0.01);
    EXPECT_NEAR(d.corners[2].x, 960 + 225, 0.01);
    EXPECT_NEAR(d.corners[2].y, 540 - 75, 0.01);
    EXPECT_NEAR(d.color.a, 0.8f * 0.5f, 1e-4);

    // Three quarters through its life, halfway through the fade.
    w.RunFor(0.74f);
    // AppendDrawItems adds to what is already in the list, so it has to be emptied before the next
    // count.
    list.Clear();
    ps->AppendDrawItems(list, ctx);
    ASSERT_EQ(list.count, 4u);
    EXPECT_NEAR(list.items[0].color.a, 0.8f * 0.5f * 0.5f, 0.02);

    // A scaled emitter draws scaled particles.
    TestWorld w2;
    SceneObject* o2 = nullptr;
    auto* ps2 = MakeBurster(w2, false, &o2);
    o2->SetLocalScale({2, 2, 1});
    ps2->startSpeed = {0, 0};
    ps2->startSize = {0.5f, 0.5f};
    w2.RunFrames(1);
    list.Clear();
    ps2->AppendDrawItems(list, ctx);
    ASSERT_EQ(list.count, 30u);
    // 0.5 units x scale 2 x 100 px. Only the width is checked, as this emitter keeps its default
    // shape and its particles may be spread out.
    EXPECT_NEAR(list.items[0].corners[1].x - list.items[0].corners[0].x, 100, 0.01);

    // Sizes in world units ignore the scale above: a celebration under the canvas (which
    // shrinks its children 108-fold) looks as big as one at the world's own scale.
    TestWorld w3;
    SceneObject* canvas = w3.rt().CreateObject("Canvas");
    canvas->SetLocalScale({1.0f / 108, 1.0f / 108, 1});
    SceneObject* o3 = nullptr;
    auto* ps3 = MakeBurster(w3, false, &o3);
    // With false the local scale stays 1, so the canvas really shrinks the emitter. Keeping the
    // world scale would cancel what is tested here.
    o3->SetParent(canvas, false);
    o3->SetLocalPosition({216, 0, 0}); // world (2, 0)
    ps3->worldUnits = true;
    ps3->startSpeed = {0, 0};
    ps3->shapeRadius = 0;
    ps3->startSize = {0.5f, 0.5f};
    w3.RunFrames(1);
    list.Clear();
    ps3->AppendDrawItems(list, ctx);
    ASSERT_EQ(list.count, 30u);
    // The size is 0.5 x 100 px, untouched by the canvas. The position does go through it: 216 /
    // 108 = 2, which puts the left edge at 1.75.
    EXPECT_NEAR(list.items[0].corners[1].x - list.items[0].corners[0].x, 50, 0.01);
    EXPECT_NEAR(list.items[0].corners[0].x, 960 + 175, 0.01);
}

TEST(ParticleSystemTest, SameSeedSameParticlesAndTheGameRandomIsUntouched) {
    auto run = [](uint64_t seed, float* gameDraw) {
        TestWorld w(seed);
        SceneObject* o = w.rt().CreateObject("confetti");
        o->AddComponent<ParticleSystem>()->preset = "confetti";
        auto* ps = o->GetComponent<ParticleSystem>();
        w.RunFor(1);
        *gameDraw = Random::Value();
        // The return type is a plain auto, so the particles are copied out before the world that
        // owns them ends.
        return ps->Particles();
    };
    float draw1 = 0, draw2 = 0;
    auto a = run(7, &draw1);
    auto b = run(7, &draw2);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].color, b[i].color);
    }
    Random::Seed(7);
    // After reseeding, the first value equals the one drawn after a second of confetti. The
    // particles therefore took nothing from the game's sequence.
    EXPECT_EQ(draw1, Random::Value());
}

TEST(ParticleSystemTest, CelebrationConfettiIsColourfulSpinsAndFalls) {
    TestWorld w;
    SceneObject* o = w.rt().CreateObject("psLevelCompleted");
    auto* ps = o->AddComponent<ParticleSystem>();
    ASSERT_TRUE(ps->ApplyPreset("confetti"));
    EXPECT_TRUE(ps->worldUnits) << "presets are made in world units";
    w.RunFrames(1);
    // Also makes it valid to read particle 0 further down.
    ASSERT_GE(ps->ParticleCount(), 60u);
    std::vector<Color> colours;
    for (auto& p : ps->Particles()) {
        if (std::find(colours.begin(), colours.end(), p.color) == colours.end()) {
            colours.push_back(p.color);
        }
    }
    EXPECT_GE(colours.size(), 5u);
    EXPECT_GT(ps->Particles()[0].velocity.y, 0); // thrown up
    float rot0 = ps->Particles()[0].rotation;
    w.RunFor(1.5f);
    ASSERT_GT(ps->ParticleCount(), 0u);
    EXPECT_LT(ps->Particles()[0].velocity.y, 0); // coming down
    EXPECT_NE(ps->Particles()[0].rotation, rot0);
    // With the 1.5 s before, this outlasts both the emission and the last particle, so the preset
    // ends by itself.
    w.RunFor(4);
    EXPECT_FALSE(ps->IsAlive());

    EXPECT_FALSE(ps->ApplyPreset("glitter-cannon"));
    EXPECT_TRUE(w.LogContains("glitter-cannon"));
}

} // namespace

namespace {

// Finds no object for any path. That is enough here, since the values read below are numbers,
// lists, colours and names, not references to objects.
class NoContext : public FieldContext {
public:
    SceneObject* Resolve(const std::string&) override { return nullptr; }
};

// What a scene file writes for the emitter's own value kinds.
TEST(ParticleSystemTest, SceneFileValues) {
    struct Case {
        const char* field;
        const char* json;
        bool ok;
    };
    // A range is one number or a pair. A burst is a pair or an object, needs a count, and the
    // count must be whole. Values of the wrong form or unknown names make read return false.
    const Case cases[] = {
        {"startSpeed", "3", true},
        {"startSpeed", "[1, 4]", true},
        {"startSpeed", "[1]", false},
        {"startSpeed", "\"fast\"", false},
        {"bursts", "[[0, 30], {\"time\": 0.5, \"count\": 10}]", true},
        {"bursts", "[[0, 2.5]]", false},
        {"bursts", "[{\"time\": 1}]", false},
        {"shape", "\"circle\"", true},
        {"shape", "\"box\"", true},
        {"shape", "\"sphere\"", false},
        {"palette", "[\"#ff0000\", [0, 1, 0]]", true},
        {"preset", "\"confetti\"", true},
    };
    NoContext ctx;
    for (const Case& c : cases) {
        // A new emitter for each case, so no value read earlier can influence the result.
        ParticleSystem ps;
        const FieldInfo* f = TypeInfoOf<ParticleSystem>().FindField(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        std::string err;
        EXPECT_EQ(f->read(ps, nlohmann::json::parse(c.json), ctx, err), c.ok)
            << c.field << " = " << c.json << ": " << err;
    }

    ParticleSystem ps;
    std::string err;
    auto read = [&](const char* field, const char* json) {
        TypeInfoOf<ParticleSystem>().FindField(field)->read(ps, nlohmann::json::parse(json), ctx,
                                                            err);
    };
    read("startSpeed", "[1, 4]");
    read("startLifetime", "2");
    read("bursts", "[[0, 30], {\"time\": 0.5, \"count\": 10}]");
    read("shape", "\"circle\"");
    EXPECT_EQ(ps.startSpeed.min, 1);
    EXPECT_EQ(ps.startSpeed.max, 4);
    EXPECT_EQ(ps.startLifetime.min, 2);
    // A single number fills both ends of the range, which gives a fixed lifetime.
    EXPECT_EQ(ps.startLifetime.max, 2);
    ASSERT_EQ(ps.bursts.size(), 2u);
    EXPECT_EQ(ps.bursts[1].time, 0.5f);
    EXPECT_EQ(ps.bursts[1].count, 10);
    EXPECT_EQ(ps.shape, ParticleShape::Circle);
}

} // namespace
