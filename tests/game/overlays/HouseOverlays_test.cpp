/*
 * Drives the house overlays by headless pointer taps, back keys and simulated time, then reads
 * what is left in the game's input to tell who took each press. An overlay that is up swallows the
 * pointer, so an empty sample list means it took the press and one sample means the game got it.
 * Adverts are asked for through the shared Adverts instance, which the fixture's overlays answer,
 * while addresses go through the runtime to the parental gate and end in a recorded list. Scene
 * loads are the last subject: a component in the scene picks the banner's place, and a new load
 * brings the default back.
 */
#include "game/overlays/HouseOverlays.h"
#include "game/services/BannerPlacement.h"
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
    // Built after the world and the list because it holds the runtime and its callback appends to
    // the list. Members are destroyed in reverse order, so the overlays go first.
    HouseOverlays overlays{world.rt(), world.backend().Overlays(),
                           [this](const std::string& url) { opened.push_back(url); }};

    // A screen point of the overlays (y down) as the headless pointer takes it (y up).
    Vec2 Up(Vec2 p) { return {p.x, static_cast<float>(world.rt().ScreenHeight()) - p.y}; }
    // Counts the pointer samples of the current input frame, which is how the tests tell whether
    // the game or an overlay got a press.
    size_t GameSamples() { return world.rt().GetInput().FrameSamples().size(); }
};

TEST_F(Headless, TheInterstitialTakesThePointerFromTheGameUntilItIsTapped) {
    world.backend().Press({100, 100});
    EXPECT_EQ(GameSamples(), 1u);
    int closed = 0;
    Adverts::Instance().ShowInterstitial([&] { ++closed; });
    // The card cuts in on a press the game already has, so one frame later the game is sent a
    // Cancel in place of a Release. The real release that follows is not passed on, and it does
    // not close the card either.
    world.RunFrames(1);
    ASSERT_EQ(GameSamples(), 1u);
    EXPECT_EQ(world.rt().GetInput().FrameSamples()[0].kind, PointerSample::Kind::Cancel);
    world.backend().Release();
    EXPECT_EQ(GameSamples(), 0u);
    EXPECT_EQ(closed, 0);

    world.backend().Tap({100, 100});
    EXPECT_EQ(GameSamples(), 0u);
    // The closing tap runs the callback once and is itself kept from the game.
    EXPECT_EQ(closed, 1);
    world.backend().Press({100, 100});
    EXPECT_EQ(GameSamples(), 1u) << "the game has its pointer back";
}

// The card goes by itself within five seconds, and comes at most once every two minutes of
// the overlays' clock (each backend's frames; the headless one's are deterministic).
TEST_F(Headless, TheInterstitialClosesByItselfAndKeepsTwoMinutesApart) {
    HouseAdverts& adverts = overlays.AdvertsOverlay();
    int closed = 0;
    auto ask = [&] { Adverts::Instance().ShowInterstitial([&] { ++closed; }); };
    ask();
    // Stops 0.1 s short of the limit; the next 0.2 s carry the clock 0.1 s past it, so the two
    // checks bracket the closing moment.
    world.RunFor(HouseAdverts::kInterstitialSeconds - 0.1f);
    EXPECT_TRUE(adverts.IsInterstitialShown());
    EXPECT_EQ(closed, 0);
    world.RunFor(0.2f);
    EXPECT_FALSE(adverts.IsInterstitialShown());
    EXPECT_EQ(closed, 1);
    EXPECT_LE(HouseAdverts::kInterstitialSeconds, 5.0f);

    // Asked again too soon: skipped, its callback at once, nothing blocks the game.
    world.RunFor(60);
    ask();
    EXPECT_FALSE(adverts.IsInterstitialShown());
    // A skipped request still runs its callback, so a caller that waits for the close to go on is
    // not left hanging.
    EXPECT_EQ(closed, 2);
    world.backend().Press({100, 100});
    EXPECT_EQ(GameSamples(), 1u);
    world.backend().Release();

    // Two minutes after the last one was shown: it comes again.
    world.RunFor(HouseAdverts::kInterstitialInterval - 60 - HouseAdverts::kInterstitialSeconds);
    ask();
    EXPECT_TRUE(adverts.IsInterstitialShown());
    // The back key is a third way to close the card, and it runs the callback as a tap does.
    world.backend().BackKey();
    EXPECT_FALSE(adverts.IsInterstitialShown());
    EXPECT_EQ(closed, 3);
}

TEST_F(Headless, TheGameOpensAnAddressOnlyThroughTheGate) {
    world.rt().OpenUrl("https://example.org/store");
    world.RunFrames(1);
    ParentalGate& gate = overlays.Gate();
    ASSERT_TRUE(gate.IsShown());
    // Backing out drops the request, so the same address has to be asked for again below.
    world.backend().BackKey();
    EXPECT_FALSE(gate.IsShown());
    EXPECT_FALSE(world.rt().GetInput().BackKeyDown()) << "the back key was the gate's";

    world.rt().OpenUrl("https://example.org/store");
    world.RunFrames(1);
    for (int digit : gate.Challenge()) {
        // Checked before each tap, so it also shows that the digits before the last one open
        // nothing.
        EXPECT_TRUE(opened.empty());
        world.backend().Tap(Up(gate.KeyCentre(digit)));
        EXPECT_EQ(GameSamples(), 0u) << "the game never sees the gate's taps";
    }
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store"});
    EXPECT_FALSE(gate.IsShown());
}

TEST_F(Headless, TheBannerTakesThePressesOnItselfWhereverTheSceneHasPlacedIt) {
    using Place = Adverts::BannerPlace;
    HouseAdverts& adverts = overlays.AdvertsOverlay();
    adverts.ShowBanner();
    // The points below are worked out from this size, so it has to match the headless screen. Up()
    // flips them: {960, 1070} near the bottom edge becomes {960, 10} for the pointer.
    const float w = 1920, h = 1080, band = HouseAdverts::kBannerHeight;
    struct Case {
        Place place;
        Vec2 on;     // y down
        Vec2 beside; // the game's
    };
    // Each place gets one point on the banner and one off it. The beside point is at the other end
    // of the same edge, except for Bottom, where it is at the top of the screen.
    for (const Case& c :
         {Case{Place::Top, {w / 2, 10}, {20, 10}}, Case{Place::TopLeft, {20, 10}, {w - 20, 10}},
          Case{Place::TopRight, {w - 20, 10}, {20, 10}},
          Case{Place::Bottom, {w / 2, h - 10}, {w / 2, 10}},
          Case{Place::BottomLeft, {20, h - 10}, {w - 20, h - 10}},
          Case{Place::BottomRight, {w - 20, h - 10}, {20, h - 10}}}) {
        adverts.SetBannerPlace(c.place);
        UiRect r = adverts.BannerRect();
        EXPECT_TRUE(r.Contains(c.on)) << static_cast<int>(c.place);
        EXPECT_FLOAT_EQ(r.h, band);
        world.backend().Press(Up(c.on));
        EXPECT_EQ(GameSamples(), 0u) << static_cast<int>(c.place);
        world.backend().Release();
        world.backend().Press(Up(c.beside));
        EXPECT_EQ(GameSamples(), 1u) << static_cast<int>(c.place);
        world.backend().Release();
    }
    // With no place the banner has zero width, takes no press and adds nothing to the draw list,
    // even though ShowBanner is still in force.
    adverts.SetBannerPlace(Place::None);
    EXPECT_FALSE(adverts.BannerDrawn());
    EXPECT_EQ(adverts.BannerRect().w, 0);
    world.backend().Press(Up({w / 2, 10}));
    EXPECT_EQ(GameSamples(), 1u) << "a banner placed nowhere takes nothing";
    world.backend().Release();
    engine::DrawList list;
    adverts.AppendDrawItems(list);
    EXPECT_EQ(list.count, 0u);
}

TEST_F(Headless, ASceneChoosesTheBannersPlaceUntilItUnloads) {
    world.rt().RegisterScene("Plain", [](Runtime&, const std::string&) { return true; });
    world.rt().RegisterScene("Quiet", [](Runtime& rt, const std::string&) {
        rt.CreateObject("Banner")->AddComponent<BannerPlacement>()->place = "none";
        return true;
    });
    world.rt().RegisterScene("Typo", [](Runtime& rt, const std::string&) {
        rt.CreateObject("Banner")->AddComponent<BannerPlacement>()->place = "upside";
        return true;
    });
    ASSERT_TRUE(world.rt().LoadSceneNow("Quiet"));
    // The component's choice is read after a frame has run. The Plain scene below is checked with
    // no frame between, so the return to Top has to happen during the load itself.
    world.RunFrames(1);
    EXPECT_EQ(Adverts::Instance().GetBannerPlace(), Adverts::BannerPlace::None);
    ASSERT_TRUE(world.rt().LoadSceneNow("Plain"));
    EXPECT_EQ(Adverts::Instance().GetBannerPlace(), Adverts::BannerPlace::Top);
    ASSERT_TRUE(world.rt().LoadSceneNow("Typo"));
    world.RunFrames(1);
    // An unknown word leaves the default place standing and is reported in the log, so a spelling
    // slip in a scene does not hide the banner.
    EXPECT_EQ(Adverts::Instance().GetBannerPlace(), Adverts::BannerPlace::Top);
    EXPECT_TRUE(world.LogContains("unknown place \"upside\""));
}

} // namespace
