#include "engine/core/NewRun.h"
#include "game/platform/RecordingAdverts.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::Adverts;
using game::RecordingAdverts;
using testing_support::TestWorld;

namespace {

// Looks the recorder up afresh on each call. A reference kept across NewRun or SetInstance would
// point at the replaced service.
RecordingAdverts& Recorder() {
    auto* r = dynamic_cast<RecordingAdverts*>(&Adverts::Instance());
    EXPECT_NE(r, nullptr) << "a new run starts with the recorder";
    return *r;
}

TEST(RecordingAdverts, ANewRunStartsWithAFreshRecorderThatClosesAtOnce) {
    TestWorld world;
    Recorder().ShowBanner();
    int closed = 0;
    Recorder().ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Recorder().IsBannerShown());
    Recorder().HideBanner();
    EXPECT_EQ(Recorder().Calls(), (std::vector<std::string>{"ShowBanner", "ShowInterstitial",
                                                            "InterstitialClosed", "HideBanner"}));
    NewRun();
    EXPECT_TRUE(Recorder().Calls().empty());
    EXPECT_FALSE(Recorder().IsBannerShown());
}

TEST(RecordingAdverts, ADelayedInterstitialClosesAfterThatMuchGameTime) {
    TestWorld world;
    Recorder().closeDelay = 1.0f;
    std::vector<double> closedAt;
    Recorder().ShowInterstitial([&] {
        // Runs at about 1.0 s, and the size check lets it ask again just once. The second delay
        // counts from here, so it ends near 2.0 s, inside the 2.15 s the test runs in all.
        closedAt.push_back(world.rt().Time());
        // The callback may ask for the next one; it waits its own delay.
        if (closedAt.size() == 1) {
            Recorder().ShowInterstitial([&] { closedAt.push_back(world.rt().Time()); });
        }
    });
    world.RunFor(0.9f);
    EXPECT_TRUE(closedAt.empty());
    EXPECT_TRUE(Recorder().IsInterstitialShown());
    world.RunFor(0.2f);
    ASSERT_EQ(closedAt.size(), 1u);
    // The close can fall on the first frame past the delay, hence a tolerance of one frame at 60
    // per second.
    EXPECT_NEAR(closedAt[0], 1.0, 1.0 / 60 + 1e-6);
    world.RunFor(1.05f);
    ASSERT_EQ(closedAt.size(), 2u);
    EXPECT_NEAR(closedAt[1] - closedAt[0], 1.0, 1.0 / 60 + 1e-6);
    EXPECT_EQ(Recorder().Count("InterstitialClosed"), 2);
}

TEST(RecordingAdverts, TheProgramsOwnServiceReplacesTheRecorder) {
    TestWorld world;
    class Counting : public Adverts {
    public:
        int shown = 0;
        void ShowBanner() override { ++shown; }
        void HideBanner() override {}
        bool IsBannerShown() const override { return shown > 0; }
        void ShowInterstitial(std::function<void()>) override {}
    };
    auto mine = std::make_shared<Counting>();
    Adverts::SetInstance(mine);
    Adverts::Instance().ShowBanner();
    EXPECT_EQ(mine->shown, 1);
    Adverts::SetInstance(nullptr); // back to a recorder, never to nothing
    Adverts::Instance().ShowBanner();
    // The count is 1, not 2: the new recorder knows nothing of the call that went to the replaced
    // service.
    EXPECT_EQ(Recorder().Count("ShowBanner"), 1);
}

} // namespace
