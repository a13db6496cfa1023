#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "game/overlays/HouseOverlays.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace game;
using testing_support::TestWorld;

namespace {

// Turned to portrait mid-game and back: the game's clock, its input and the sound device stand
// still behind the picture, and carry on from where they were once the screen is sideways.
TEST(TurnMeScreen, APortraitScreenHoldsTheGameUntilItIsTurnedBack) {
    TestWorld world;
    HouseOverlays overlays{world.rt(), world.backend().Overlays(), [](const std::string&) {}};
    engine::Runtime& rt = world.rt();
    rt.System<engine::AudioSystem>(); // as the first sound source makes it
    world.RunFor(1);
    double before = rt.Time();
    EXPECT_FALSE(overlays.TurnMe().Shown());

    rt.SetScreenSize(1080, 1920);
    world.RunFor(2);
    EXPECT_TRUE(overlays.TurnMe().Shown());
    EXPECT_TRUE(rt.Held());
    EXPECT_TRUE(engine::Mixer::Shared().Held());
    EXPECT_LE(rt.Time(), before + 1.0 / 60 + 1e-6) << "at most the frame that saw the turn";
    double held = rt.Time();
    world.backend().Tap({500, 900});
    world.backend().BackKey();
    rt.SetHeld(false); // look at the game's own input for one frame, as if nothing held it
    world.rt().Step(0);
    EXPECT_TRUE(rt.GetInput().FrameSamples().empty()) << "the picture took the press";
    EXPECT_FALSE(rt.GetInput().BackKeyDown());

    rt.SetScreenSize(1920, 1080);
    world.RunFor(1);
    EXPECT_FALSE(overlays.TurnMe().Shown());
    EXPECT_FALSE(rt.Held());
    EXPECT_FALSE(engine::Mixer::Shared().Held());
    EXPECT_NEAR(rt.Time(), held + 1, 0.02);
    world.backend().Press({500, 500});
    EXPECT_EQ(rt.GetInput().FrameSamples().size(), 1u) << "the game has the pointer again";
}

} // namespace
