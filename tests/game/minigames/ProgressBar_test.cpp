#include "game/minigames/ProgressBar.h"

#include "engine/assets/SceneLoader.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace game;
using testing_support::TestWorld;

namespace {

// A bar as the minigame scenes hold it, from its prefab; the fixed step is 0.02 s.
struct BarFixture {
    TestWorld world;
    ProgressBar* bar = nullptr;
    Image* fill = nullptr;
    std::vector<std::string> errors;

    BarFixture() {
        SceneObject* o =
            engine::SceneLoader::InstantiatePrefab(world.rt(), "ProgressBar", nullptr, errors);
        if (o) {
            bar = o->GetComponent<ProgressBar>();
            fill = bar->ProgressBarFill.Get();
        }
    }
    float Fill() const { return fill->fillAmount; }
};

} // namespace

TEST(ProgressBar, StartsEmptyAndClampsWhatItIsAskedToShow) {
    BarFixture f;
    ASSERT_TRUE(f.errors.empty()) << f.errors.front();
    ASSERT_NE(f.fill, nullptr);
    EXPECT_EQ(f.fill->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(f.Fill(), 0);

    struct Case {
        float value;
        bool smooth;
        float shown;
    };
    const Case cases[] = {{1.5f, true, 1}, {-0.2f, false, 0}, {0.4f, false, 0.4f},
                          {0, false, 0},   {2, false, 1},     {-3, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        f.bar->SetProgress(c.value, c.smooth);
        f.world.RunFor(5);
        EXPECT_EQ(f.Fill(), c.shown);
        EXPECT_EQ(f.bar->Value, c.shown);
        EXPECT_FALSE(f.bar->IsSequenceRunning("SmoothUpdateProgres"));
    }
}

TEST(ProgressBar, SmoothChangesRiseAtAQuarterAndFallAtAHalfPerSecond) {
    BarFixture f;
    // 1/6 from empty takes 2/3 s and stops exactly there.
    f.bar->SetProgress(1.0f / 6, true);
    EXPECT_EQ(f.Fill(), 0); // the first change comes one fixed step later
    f.world.RunFor(0.5f);
    EXPECT_NEAR(f.Fill(), 0.125f, 0.011f);
    f.world.RunFor(0.14f);
    EXPECT_LT(f.Fill(), 1.0f / 6);
    f.world.RunFor(0.06f);
    EXPECT_EQ(f.Fill(), 1.0f / 6);

    // Up to full at 0.25 per second, then the undo of a step falls at 0.5 per second.
    f.bar->SetProgress(1, true);
    f.world.RunFor(2);
    EXPECT_NEAR(f.Fill(), 1.0f / 6 + 0.5f, 0.011f);
    f.world.RunFor(2);
    EXPECT_EQ(f.Fill(), 1);
    f.bar->SetProgress(0.5f, true);
    f.world.RunFor(0.5f);
    EXPECT_NEAR(f.Fill(), 0.75f, 0.011f);
    f.world.RunFor(0.6f);
    EXPECT_EQ(f.Fill(), 0.5f);
}

TEST(ProgressBar, AnotherRequestDuringAChangeTakesOverWithoutAJump) {
    BarFixture f;
    // A smooth change to the value already shown ends at once.
    f.bar->SetProgress(0, true);
    EXPECT_FALSE(f.bar->IsSequenceRunning("SmoothUpdateProgres"));

    // A new smooth change halfway through continues from the fill shown.
    f.bar->SetProgress(1, true);
    f.world.RunFor(1);
    float halfway = f.Fill();
    f.bar->SetProgress(0.8f, true);
    f.world.RunFrames(1);
    EXPECT_GE(f.Fill(), halfway);
    EXPECT_LE(f.Fill(), halfway + 0.25f * 0.04f + 1e-6f);

    // A direct value during a smooth change shows at once; the change ends on its next step.
    f.bar->SetProgress(0.1f, false);
    EXPECT_EQ(f.Fill(), 0.1f);
    f.world.RunFor(0.1f);
    EXPECT_EQ(f.Fill(), 0.1f);
    EXPECT_FALSE(f.bar->IsSequenceRunning("SmoothUpdateProgres"));
}
