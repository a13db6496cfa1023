#include "game/overlays/HouseOverlays.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;
using testing_support::TestWorld;

namespace {

// The overlays on the headless backend, as the tests and the autoplay drive it: the pointer
// reaches them before the game, in screen pixels with y up.
struct Headless : ::testing::Test {
    TestWorld world;
    std::vector<std::string> opened;
    HouseOverlays overlays{world.rt(), world.backend().Overlays(),
                           [this](const std::string& url) { opened.push_back(url); }};

    // A screen point of the overlays (y down) as the headless pointer takes it (y up).
    Vec2 Up(Vec2 p) { return {p.x, static_cast<float>(world.rt().ScreenHeight()) - p.y}; }
    size_t GameSamples() { return world.rt().GetInput().FrameSamples().size(); }
};

TEST_F(Headless, TheInterstitialTakesThePointerFromTheGameUntilItsCloseButtonIsTapped) {
    world.backend().Press({100, 100});
    EXPECT_EQ(GameSamples(), 1u);
    int closed = 0;
    Adverts::Instance().ShowInterstitial([&] { ++closed; });
    world.RunFrames(1);
    ASSERT_EQ(GameSamples(), 1u);
    EXPECT_EQ(world.rt().GetInput().FrameSamples()[0].kind, PointerSample::Kind::Cancel);
    world.backend().Release();
    world.backend().Tap({100, 100});
    EXPECT_EQ(GameSamples(), 0u);
    EXPECT_EQ(closed, 0);

    world.backend().Tap(Up(overlays.AdvertsOverlay().CloseButtonCentre()));
    EXPECT_EQ(closed, 1);
    world.backend().Press({100, 100});
    EXPECT_EQ(GameSamples(), 1u) << "the game has its pointer back";
}

TEST_F(Headless, TheGameOpensAnAddressOnlyThroughTheGate) {
    world.rt().OpenUrl("https://example.org/store");
    world.RunFrames(1);
    ASSERT_TRUE(overlays.Gate().IsShown());
    world.backend().BackKey();
    EXPECT_FALSE(overlays.Gate().IsShown());
    EXPECT_FALSE(world.rt().GetInput().BackKeyDown()) << "the back key was the gate's";

    world.rt().OpenUrl("https://example.org/store");
    world.RunFrames(1);
    world.backend().Press(Up(overlays.Gate().HoldButtonCentre()));
    world.RunFor(ParentalGate::kHoldSeconds + 0.1f);
    world.backend().Release();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store"});
}

} // namespace
