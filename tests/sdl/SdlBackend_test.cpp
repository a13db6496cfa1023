/*
 * Checks an SDL backend from both ends: SDL events pushed into the queue must come out as pointer
 * samples, behaviour callbacks, overlay taps and saves, and draw lists must come out as the right
 * pixels. The fixture's tests push events with its helpers, run a frame, then look at the frame's
 * samples, the shared trace or the picture. The later tests open backends of their own, to compare
 * ways of building the first scene and to try several screen shapes. Windows are opened offscreen,
 * so expected pixels follow from the size asked for. SDL's event queue and the trace are global,
 * so the fixture empties both before a test.
 */
#include "engine/assets/SceneLoader.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/RegisterAllTypes.h"
#include "game/overlays/HouseOverlays.h"
#include "game/state/MinigameScenes.h"
#include "tests/support/TestComponent.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdexcept>

using namespace engine;
using game::HouseAdverts;
using game::HouseOverlays;
using game::ParentalGate;
using testing_support::TestWorld;

namespace {

// Global because the engine creates the recorders and calls them itself. All recorders append to
// the same list, so it keeps the order of calls across objects, and a test that forgot to start
// with it empty would see its predecessor's entries.
std::vector<std::string> gTrace;

class EdgeRecorder : public Behaviour {
public:
    static void Describe(TypeInfo<EdgeRecorder>&) {}
    void OnFocus(bool f) override { gTrace.push_back(f ? "focus" : "blur"); }
    void OnPause(bool p) override { gTrace.push_back(p ? "pause" : "resume"); }
    void OnBeginDrag(const PointerEvent&) override { gTrace.push_back("begin"); }
    void OnDrag(const PointerEvent&) override { gTrace.push_back("drag"); }
    void OnEndDrag(const PointerEvent&) override { gTrace.push_back("end"); }
};
TEST_COMPONENT(EdgeRecorder)

constexpr int kW = 400, kH = 200;
constexpr float kFrame = 1.0f / 60.0f;

// A backend drawing into a picture in memory of this size.
SdlOptions Offscreen(int width, int height) {
    SdlOptions o;
    o.offscreen = true;
    o.width = width;
    o.height = height;
    return o;
}

// The backend on a 400 x 200 picture in memory; events are pushed as SDL would deliver them.
class BackendTest : public ::testing::Test {
protected:
    // The order matters: the trace is emptied before the backend exists, and the event queue is
    // flushed after Open, because opening a window can queue window events of its own that would
    // be mistaken for a test's input.
    void SetUp() override {
        gTrace.clear();
        backend_ = std::make_unique<SdlBackend>(world_.rt());
        const SdlOptions o = Offscreen(kW, kH);
        std::string error;
        ASSERT_TRUE(backend_->Open(o, error)) << error;
        // Counts the requests to save, so that a test can tell one save per move to the background
        // from none or a double one.
        backend_->onSaveState = [this] { ++saves_; };
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // SDL copies the event, so a local one may be passed. SDL_PushEvent returns 1 when the event
    // was queued, 0 when a filter dropped it and a negative number on an error. The assertion
    // leaves this helper only, not the test that called it.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // Takes window pixels with y down, as SDL reports them. The motion and button records are
    // different members of the event union, so the position must go into the one that matches the
    // type. `which` is 0 for an ordinary mouse and SDL_TOUCH_MOUSEID for the mouse copy of a
    // touch.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        Push(e);
    }
    // SDL gives touch positions as fractions of the window from its top left corner, not as
    // pixels: on the 400 x 200 picture, x 0.25 and y 0.5 mean pixel (100, 100).
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
    }
    static void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }
    // Handles the pushed events, then runs one frame; returns that frame's pointer samples.
    std::vector<PointerSample> Frame() {
        // Events are pumped before the frame runs, so what a test pushed counts in this frame and
        // not in the next. The samples are returned as a copy, which stays valid when later frames
        // replace them.
        backend_->PumpEvents();
        backend_->Frame(kFrame, false);
        return world_.rt().GetInput().FrameSamples();
    }
    // A press, hold and release at a screen point (pixels, y down), one frame each.
    void HoldAt(Vec2 p, float seconds) {
        Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(p.x), static_cast<int>(p.y));
        Frame();
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            Frame();
        }
        Mouse(SDL_MOUSEBUTTONUP, static_cast<int>(p.x), static_cast<int>(p.y));
        Frame();
    }

    // Declared before the backend, which is built on this world's runtime: members are destroyed
    // in reverse order, so the backend goes first.
    TestWorld world_;
    std::unique_ptr<SdlBackend> backend_;
    int saves_ = 0;
    // The addresses that got past the gate, in the order they were opened.
    std::vector<std::string> opened_;
};

using K = PointerSample::Kind;

// Four events pumped together must give four samples, with the two moves neither merged nor
// dropped. SDL counts y from the top and the game from the bottom: on a picture 200 high, y 50
// becomes 150 and y 70 becomes 130.
TEST_F(BackendTest, MouseDragArrivesAsPressMovesAndReleaseWithYUp) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Mouse(SDL_MOUSEMOTION, 150, 60);
    Mouse(SDL_MOUSEMOTION, 200, 70);
    Mouse(SDL_MOUSEBUTTONUP, 200, 70);
    auto s = Frame();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].kind, K::Down);
    EXPECT_EQ(s[1].kind, K::Move);
    EXPECT_EQ(s[2].kind, K::Move);
    EXPECT_EQ(s[3].kind, K::Up);
    EXPECT_EQ(s[0].position, Vec2(100, 150));
    EXPECT_EQ(s[3].position, Vec2(200, 130));
    EXPECT_EQ(s[0].pointerId, 0);
}

// Goes one layer further than the samples, through the UI's hit test to a behaviour on the target.
// Each move gets a frame of its own, so that the drag develops over several frames.
TEST_F(BackendTest, MouseDragReachesADraggableAsBeginDragsEnd) {
    Runtime& rt = world_.rt();
    SceneObject* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    SceneObject* target = rt.CreateObject("Target", canvas);
    target->AddComponent<Image>();
    target->SetLocalScale({5, 5, 1}); // 500 x 500 UI units: most of the screen
    target->AddComponent<EdgeRecorder>();
    Frame();
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 100);
    Frame();
    for (int x : {220, 240, 260}) {
        Mouse(SDL_MOUSEMOTION, x, 100);
        Frame();
    }
    Mouse(SDL_MOUSEBUTTONUP, 260, 100);
    Frame();
    ASSERT_FALSE(gTrace.empty());
    EXPECT_EQ(gTrace.front(), "begin");
    EXPECT_EQ(gTrace.back(), "end");
    // A lower bound, since of the three moves one may be used up in starting the drag.
    EXPECT_GE(std::count(gTrace.begin(), gTrace.end(), "drag"), 2);
}

// Nine events must shrink to three samples. The mouse copies are recognised by their device id,
// and finger 8 by not being the finger that went down first. If either got through, the game would
// see doubled presses or a pointer jumping between two fingers.
TEST_F(BackendTest, OnlyTheFirstFingerIsThePointer) {
    // SDL sends its mouse copy of a touch just before the touch itself.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f); // a second finger: ignored
    Finger(SDL_FINGERMOTION, 8, 0.8f, 0.5f);
    Finger(SDL_FINGERUP, 8, 0.8f, 0.5f);
    Mouse(SDL_MOUSEMOTION, 200, 50, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
    Mouse(SDL_MOUSEBUTTONUP, 200, 50, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    auto s = Frame();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].kind, K::Down);
    EXPECT_EQ(s[0].position, Vec2(100, 100));
    EXPECT_EQ(s[1].kind, K::Move);
    EXPECT_EQ(s[2].kind, K::Up);
    // Finger 7 lifts at (0.5, 0.25), which is pixel (200, 50), or y 150 counted from the bottom.
    EXPECT_EQ(s[2].position, Vec2(200, 150));
    // After the first finger lifted, the next touch is the pointer again.
    Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    // A single sample shows that the first finger's id was given up when it lifted; otherwise
    // finger 9 would be ignored as a second finger.
    EXPECT_EQ(Frame().size(), 1u);
}

// Each key gets a frame of its own. Backspace follows two back keys in the table, so its `false`
// also shows that the back key lasts for one frame and is not carried over.
TEST_F(BackendTest, EscapeAndThePhoneBackKeyAreTheBackKey) {
    const std::pair<SDL_Keycode, bool> cases[] = {
        {SDLK_ESCAPE, true}, {SDLK_AC_BACK, true}, {SDLK_BACKSPACE, false}, {SDLK_F3, false}};
    for (auto [key, back] : cases) {
        Key(key);
        Frame();
        EXPECT_EQ(world_.rt().GetInput().BackKeyDown(), back) << SDL_GetKeyName(key);
    }
    // F3 occurs once in the table, so a single toggle leaves the readout on.
    EXPECT_TRUE(backend_->showFrameTime); // F3 toggled the readout
}

// Losing the focus and going to the background are separate signals: the first gives blur and
// focus, the second gives pause and resume and also asks for a save. Minimising a window and a
// phone's move to the background both count as the second.
TEST_F(BackendTest, FocusAndBackgroundReachBehavioursAndBackgroundSaves) {
    world_.rt().CreateObject("Edges")->AddComponent<EdgeRecorder>();
    Frame();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_LOST); // told twice, passed on once
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_RESTORED);
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    Push(e);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    Push(e);
    Frame();
    EXPECT_EQ(gTrace,
              (std::vector<std::string>{"blur", "focus", "pause", "resume", "pause", "resume"}));
    // One save for the minimised window and one for the app's background event; losing the focus
    // saves nothing.
    EXPECT_EQ(saves_, 2);

    // A press whose release was lost with the focus does not swallow the next press.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    // SDL may not report a release that happens outside the window. The backend has to forget the
    // held button here, or the press at (20, 20) would look like a second press of a button
    // already down and give no sample.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 20);
    auto s = Frame();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].kind, PointerSample::Kind::Down);
    e.type = SDL_QUIT;
    Push(e);
    // A quit shows twice: PumpEvents returns false, which lets a program's loop end, and the
    // runtime is told as well.
    EXPECT_FALSE(backend_->PumpEvents());
    EXPECT_TRUE(world_.rt().QuitRequested());
}

TEST_F(BackendTest, TheScreenStaysAwakeWhileTheGameAsks) {
    // The middle and last values make the setting change in both directions, so applying it once
    // at the start would not be enough. SDL's answer is the inverse: the screen saver is enabled
    // when the game does not ask to stay awake.
    for (bool awake : {true, false, true}) {
        world_.rt().keepScreenAwake = awake;
        Frame();
        EXPECT_EQ(SDL_IsScreenSaverEnabled(), awake ? SDL_FALSE : SDL_TRUE) << awake;
    }
}

// Follows one pointer through a change of owner. The press began with the game, so the game gets a
// Cancel in place of a release, and the real release must reach neither the game nor the advert. A
// complete tap that begins after the advert appeared is what closes it.
TEST_F(BackendTest, InterstitialKeepsInputFromTheGameUntilATapAnywhereClosesIt) {
    auto adverts = std::make_shared<HouseAdverts>();
    backend_->AddOverlay(adverts);
    Frame();
    // The game holds the pointer when the advert comes: its press is cancelled.
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 150);
    EXPECT_EQ(Frame().size(), 1u);
    int closed = 0;
    adverts->ShowInterstitial([&] { ++closed; });
    auto s = Frame();
    ASSERT_EQ(s.size(), 1u);
    // Without the Cancel, the game would go on believing the pointer was down, since the release
    // that follows is kept from it.
    EXPECT_EQ(s[0].kind, K::Cancel);
    Mouse(SDL_MOUSEBUTTONUP, 50, 150);
    Mouse(SDL_MOUSEMOTION, 60, 150);
    EXPECT_TRUE(Frame().empty());

    EXPECT_TRUE(adverts->IsInterstitialShown()) << "the game's release does not close it";

    // A finger's tap far from the close button closes it; the game sees none of it.
    Finger(SDL_FINGERDOWN, 1, 0.05f, 0.9f);
    // The position is pixel (20, 180), near the bottom left corner. Closing waits for the finger
    // to lift, so that the release belongs to the advert too and does not arrive in the game as a
    // stray one.
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(adverts->IsInterstitialShown()) << "closes when the finger lifts";
    Finger(SDL_FINGERUP, 1, 0.05f, 0.9f);
    EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(adverts->IsInterstitialShown());
    EXPECT_EQ(closed, 1);

    Mouse(SDL_MOUSEBUTTONDOWN, 50, 150);
    EXPECT_EQ(Frame().size(), 1u); // the game has its pointer back
}

// A banner claims input by position, unlike the interstitial, which takes it all. A tap on the
// ribbon gives the game no samples; the same tap at x 2 gives it the press and the release. Once
// the banner is hidden, the ribbon's place belongs to the game again.
TEST_F(BackendTest, BannerTakesTheTapsOnItselfOnly) {
    auto adverts = std::make_shared<HouseAdverts>();
    backend_->AddOverlay(adverts);
    adverts->ShowBanner();
    Frame();
    Mouse(SDL_MOUSEBUTTONDOWN, kW / 2, 5); // on the ribbon: nothing happens
    Mouse(SDL_MOUSEBUTTONUP, kW / 2, 5);
    EXPECT_TRUE(Frame().empty());
    Mouse(SDL_MOUSEBUTTONDOWN, 2, 5); // beside it, at the top: the game's
    Mouse(SDL_MOUSEBUTTONUP, 2, 5);
    EXPECT_EQ(Frame().size(), 2u);
    adverts->HideBanner();
    Mouse(SDL_MOUSEBUTTONDOWN, kW / 2, 5);
    EXPECT_EQ(Frame().size(), 1u);
}

// An overlay gets the back key before the game does and uses it up. The first Escape closes the
// advert without the game noticing, and the second finds no advert and reaches the game.
TEST_F(BackendTest, BackKeyClosesTheInterstitialAndNotTheGamesScreen) {
    auto adverts = std::make_shared<HouseAdverts>();
    backend_->AddOverlay(adverts);
    int closed = 0;
    adverts->ShowInterstitial([&] { ++closed; });
    Key(SDLK_ESCAPE);
    Frame();
    EXPECT_FALSE(world_.rt().GetInput().BackKeyDown());
    EXPECT_EQ(closed, 1);
    Key(SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(world_.rt().GetInput().BackKeyDown());
}

TEST_F(BackendTest, AnAddressOpensOnlyAfterTheGatesNumbersAreTappedInOrder) {
    // The program's wiring: the gate on top of the adverts, before every address the game opens.
    HouseOverlays overlays(
        world_.rt(), backend_->Overlays(),
        [this](const std::string& url) { opened_.push_back(url); }, 5);
    ParentalGate& gate = overlays.Gate();
    auto tap = [&](Vec2 p, bool finger) {
        if (finger) {
            // The gate gives key centres in pixels with y down, so a finger's position is divided
            // by the screen size to get SDL's fractions.
            Finger(SDL_FINGERDOWN, 3, p.x / kW, p.y / kH);
            Finger(SDL_FINGERUP, 3, p.x / kW, p.y / kH);
        } else {
            Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(p.x), static_cast<int>(p.y));
            Mouse(SDL_MOUSEBUTTONUP, static_cast<int>(p.x), static_cast<int>(p.y));
        }
        EXPECT_TRUE(Frame().empty()) << "the game saw a tap meant for the gate";
    };
    // The same gate is passed twice, by mouse and then by touch, so it must also start over
    // properly after a success. The digits are read from the gate each time it is shown.
    for (bool finger : {false, true}) {
        world_.rt().OpenUrl("https://example.org/store");
        Frame();
        ASSERT_TRUE(gate.IsShown());
        for (int digit : gate.Challenge()) {
            tap(gate.KeyCentre(digit), finger);
        }
    }
    EXPECT_EQ(opened_,
              (std::vector<std::string>{"https://example.org/store", "https://example.org/store"}));

    // A wrong digit gives up: the gate closes and nothing opens.
    world_.rt().OpenUrl("https://example.org/other");
    Frame();
    // Adding one modulo ten gives another digit from 0 to 9 that differs from the expected one: 3
    // becomes 4, and 9 wraps to 0.
    tap(gate.KeyCentre((gate.Challenge()[0] + 1) % 10), false);
    EXPECT_FALSE(gate.IsShown());
    EXPECT_EQ(opened_.size(), 2u);
}

// One UI unit is 200 / 1080, or about 0.185 pixels, and UI positions count from the screen's
// centre at pixel (200, 100) with y up. So (540, 270) lands on pixel (300, 50), and an unscaled
// image of 100 units is about 18.5 pixels wide. The probe points below follow from this.
TEST_F(BackendTest, AUiSceneIsDrawnAsItsComponentsSay) {
    // A clipped child, a half fill, a mirrored picture and a faded group, from the UI's own
    // draw list. The screen is 400 x 200 pixels: 1080 UI units high, 2160 wide.
    auto redBlue = std::make_shared<Sprite>();
    redBlue->name = "redblue";
    redBlue->file = world_.PrefsDir() / "redblue.svg";
    redBlue->size = {100, 100};
    std::ofstream(redBlue->file)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" )"
        << R"(height="100"><rect width="50" height="100" fill="#FF0000"/>)"
        << R"(<rect x="50" width="50" height="100" fill="#0000FF"/></svg>)";
    Runtime& rt = world_.rt();
    SceneObject* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto image = [&](const char* name, SceneObject* parent, Vec3 at, Vec3 scale, Color c) {
        SceneObject* o = rt.CreateObject(name, parent);
        o->SetLocalPosition(at);
        o->SetLocalScale(scale);
        Image* i = o->AddComponent<Image>();
        i->color = c;
        return i;
    };
    SceneObject* mask = rt.CreateObject("Mask", canvas);
    auto* maskRect = mask->AddComponent<RectTransform>();
    // Anchored to the left half of the canvas with no extra size, so the mask ends at pixel column
    // 200. Its child is 3000 units, or about 555 pixels, wide and would cover the probe at 205 if
    // it were not clipped.
    maskRect->SetAnchors({0, 0}, {0.5f, 1});
    maskRect->SetSizeDelta({0, 0});
    maskRect->SetAnchoredPosition({0, 0});
    mask->AddComponent<RectMask>();
    image("Wide", mask, {0, 0, 0}, {30, 2, 1}, {1, 0, 0, 1}); // far wider than its mask
    Image* half = image("Half", canvas, {540, 270, 0}, {2, 2, 1}, {0, 0, 1, 1});
    half->fillMethod = FillMethod::Horizontal;
    half->fillAmount = 0.5f;
    // A negative x scale mirrors the picture. It is red on the left in its file, so on screen blue
    // must be on the left, at column 286, and red on the right, at 314.
    image("Mirror", canvas, {540, -270, 0}, {-3, 3, 1}, {1, 1, 1, 1})->sprite = redBlue;
    SceneObject* group = rt.CreateObject("Group", canvas);
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    image("Faded", group, {800, 0, 0}, {1, 1, 1}, {0, 0, 0, 1});

    backend_->clearColor = {1, 1, 1, 1};
    backend_->buildDrawList = [&](DrawList& list) {
        rt.FindSystem<UiSystem>()->BuildDrawList(list);
    };
    backend_->Frame(kFrame);
    auto pixel = [&](int x, int y) {
        uint8_t px[4];
        SDL_Rect r{x, y, 1, 1};
        // RGBA32 names the byte order, red first, on any processor, so px[0] is red everywhere.
        SDL_RenderReadPixels(backend_->Renderer().Native(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    using C = std::array<int, 3>;
    const C red{255, 0, 0}, blue{0, 0, 255}, white{255, 255, 255};
    EXPECT_EQ(pixel(50, 100), red);
    EXPECT_EQ(pixel(195, 100), red);
    EXPECT_EQ(pixel(205, 100), white) << "the child drew outside its mask";
    // The image is centred on column 300 and about 37 pixels wide, from 281 to 318. Half a fill
    // ends at 300, so 291 is covered and 309 shows the background.
    EXPECT_EQ(pixel(291, 50), blue);
    EXPECT_EQ(pixel(309, 50), white) << "the fill showed more than its half";
    EXPECT_EQ(pixel(286, 150), blue) << "the mirrored picture faces the wrong way";
    EXPECT_EQ(pixel(314, 150), red);
    C faded = pixel(348, 100);
    // Black at the group's alpha of 0.5 over white gives about 128; the tolerance leaves room for
    // rounding in the blend.
    EXPECT_NEAR(faded[0], 128, 4);
}

// Reads single pixels to tell apart the game's white ground, the banner, the dimming and the parts
// of the close button. The helper draws anew at each call, so it shows the adverts' current state.
TEST_F(BackendTest, HouseAdvertsAreDrawnAboveTheGame) {
    auto adverts = std::make_shared<HouseAdverts>();
    backend_->AddOverlay(adverts);
    backend_->clearColor = {1, 1, 1, 1};
    auto pixel = [&](Vec2 p) {
        backend_->Draw();
        uint8_t px[4];
        SDL_Rect r{static_cast<int>(p.x), static_cast<int>(p.y), 1, 1};
        SDL_RenderReadPixels(backend_->Renderer().Native(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    Vec2 top{kW / 2.0f, 4};
    EXPECT_EQ(pixel(top), (std::array<int, 3>{255, 255, 255}));
    adverts->ShowBanner();
    EXPECT_NE(pixel(top), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixel({kW / 2.0f, kH - 4.0f}), (std::array<int, 3>{255, 255, 255}));

    adverts->ShowInterstitial(nullptr);
    Frame();
    // The round red button with its white cross (a missing picture would be a plain square).
    auto red = pixel(adverts->CloseButtonCentre() + Vec2{0, -14});
    // Strong red with little green means the disc, as white would be high in both. For the same
    // reason the cross at the centre is tested by its green.
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 150);
    auto cross = pixel(adverts->CloseButtonCentre());
    EXPECT_GT(cross[1], 200);
    auto corner = pixel(adverts->CloseButtonCentre() + Vec2{-19, -19});
    // The point lies 19 pixels off in both directions, about 27 from the centre. That is outside
    // the disc but would be red if the button were square.
    EXPECT_LT(corner[0], 200) << "the button is round";
    auto dim = pixel({2, kH - 2.0f}); // the game behind is dimmed
    EXPECT_LT(dim[0], 200);
}

TEST_F(BackendTest, FrameTimeReadoutSitsInTheTopLeftCornerWhateverTheGameDrew) {
    // The readout is added after the game's items: with every count of them, some of its
    // additions land where the list must grow.
    backend_->showFrameTime = true;
    backend_->clearColor = {1, 1, 1, 1};
    int gameItems = 0;
    // Captures the count by reference, so the loop below changes how many items the next frame
    // adds without setting the callback again.
    backend_->buildDrawList = [&](DrawList& list) {
        for (int i = 0; i < gameItems; ++i) {
            DrawItem& d = list.Add();
            d.kind = DrawItem::Kind::SolidRect;
            d.corners[0] = {300, 150};
            d.corners[1] = {310, 150};
            d.corners[2] = {310, 160};
            d.corners[3] = {300, 160};
            d.color = {0, 1, 0, 1};
        }
    };
    // The readout is sized in units of a screen 1080 high. At 200 pixels the scale is about 0.185,
    // so its box of 200 x 56 units is about 37 x 10.4 pixels.
    const float s = kH / 1080.0f;
    for (gameItems = 0; gameItems <= 40; ++gameItems) {
        backend_->Frame(kFrame);
        const DrawList& list = backend_->LastDrawList();
        // The readout is two items, the dark box and then its text, and they must come last to lie
        // above the game. Their corners are checked at every list length because a reference to
        // the box kept while adding the text would dangle if the list moved its storage.
        ASSERT_EQ(list.count, static_cast<size_t>(gameItems) + 2);
        const DrawItem& bg = list.items[list.count - 2];
        const DrawItem& text = list.items[list.count - 1];
        EXPECT_EQ(bg.kind, DrawItem::Kind::SolidRect);
        EXPECT_EQ(bg.corners[0], Vec2(0, 0)) << gameItems;
        EXPECT_EQ(bg.corners[2], Vec2(200 * s, 56 * s)) << gameItems;
        EXPECT_EQ(text.kind, DrawItem::Kind::Text);
        EXPECT_EQ(text.corners[0], Vec2(12 * s, 0)) << gameItems;
        EXPECT_EQ(text.corners[2], Vec2(200 * s, 56 * s)) << gameItems;
        EXPECT_NE(text.text.find(" ms"), std::string::npos);
    }
    // Drawn where it sits: the dimmed corner, the game's green square untouched.
    uint8_t px[4];
    SDL_Rect corner{2, 2, 1, 1};
    SDL_RenderReadPixels(backend_->Renderer().Native(), &corner, SDL_PIXELFORMAT_RGBA32, px, 4);
    EXPECT_LT(px[0], 200);
    SDL_Rect green{305, 155, 1, 1};
    SDL_RenderReadPixels(backend_->Renderer().Native(), &green, SDL_PIXELFORMAT_RGBA32, px, 4);
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(px[0], 0);
}

// Reading pixels straight after a single Draw is the point: a picture still being made at that
// moment would leave a gap in a screenshot.
TEST_F(BackendTest, AnOffscreenFrameShowsEveryPictureThoughTheyAreRasterisedOnWorkers) {
    // Twelve pictures, each its own colour, rasterised off the main thread: the drawn frame
    // (what a screenshot saves) waits for all of them.
    ASSERT_GT(backend_->Renderer().Rasteriser().Workers(), 0);
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 12; ++i) {
        auto s = std::make_shared<Sprite>();
        s->name = "square" + std::to_string(i);
        s->file = world_.PrefsDir() / (s->name + ".svg");
        s->size = {100, 100};
        // Room for '#', six hex digits and the closing zero. The highest value is 20 * 11 = 220,
        // so two digits hold each channel; picture 11 is #DC2300.
        char fill[8];
        std::snprintf(fill, sizeof fill, "#%02X%02X00", 20 * i, 255 - 20 * i);
        std::ofstream(s->file) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 )"
                               << R"(100"><rect width="100" height="100" fill=")" << fill
                               << R"("/></svg>)";
        sprites.push_back(s);
    }
    backend_->buildDrawList = [&](DrawList& list) {
        for (int i = 0; i < 12; ++i) {
            DrawItem& d = list.Add();
            d.sprite = sprites[static_cast<size_t>(i)];
            // Six pictures to a row, 60 pixels apart and 50 wide. Picture 7 starts at (60, 60),
            // and its centre is read below at (85, 85).
            float x = static_cast<float>(i % 6) * 60, y = static_cast<float>(i / 6) * 60;
            d.corners[0] = {x, y};
            d.corners[1] = {x + 50, y};
            d.corners[2] = {x + 50, y + 50};
            d.corners[3] = {x, y + 50};
            d.color = {1, 1, 1, 1};
        }
    };
    backend_->clearColor = {1, 1, 1, 1};
    backend_->Draw();
    EXPECT_EQ(backend_->Renderer().MissingLastDraw(), 0u);
    for (int i = 0; i < 12; ++i) {
        uint8_t px[4];
        SDL_Rect r{(i % 6) * 60 + 25, (i / 6) * 60 + 25, 1, 1};
        SDL_RenderReadPixels(backend_->Renderer().Native(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
        EXPECT_NEAR(px[0], 20 * i, 2) << "picture " << i;
        EXPECT_NEAR(px[1], 255 - 20 * i, 2) << "picture " << i;
    }
}

} // namespace

namespace {

// What a frame's draw list shows, item by item, to the nearest pixel.
std::vector<std::string> Describe(const DrawList& list) {
    // Makes two lists comparable as text, and readable when they differ. A picture is named by its
    // file, since sprites of different worlds are different objects. Rounding to pixels and to
    // alpha steps of 1/255 hides tiny float differences; red, green and blue are not included.
    std::vector<std::string> out;
    for (size_t i = 0; i < list.count; ++i) {
        const DrawItem& d = list.items[i];
        std::string line = std::to_string(static_cast<int>(d.kind)) + " " +
                           (d.sprite ? d.sprite->file.string() : d.text);
        for (const Vec2& c : d.corners) {
            line += " " + std::to_string(std::lround(c.x)) + "," + std::to_string(std::lround(c.y));
        }
        line += " a" + std::to_string(std::lround(d.color.a * 255));
        out.push_back(line);
    }
    return out;
}

} // namespace

// The program builds its first scene on another thread while the window opens, at the size it
// asked for (the window's own is not known yet): the first frame is the one the scene built
// after the window opened draws.
TEST(BackendOpening, AFirstSceneBuiltBesideTheOpeningWindowDrawsAsOneBuiltAfterIt) {
    // Builds the home screen twice, each time in a fresh world, and compares the first frames item
    // by item.
    game::RegisterAllTypes();
    auto firstFrame = [](bool beside) {
        TestWorld world;
        InstallSceneFiles(world.rt());
        SdlBackend backend(world.rt());
        const SdlOptions o = Offscreen(640, 360);
        bool started = false;
        auto build = [&] { started = game::MinigameScenes::StartAt(world.rt(), "HomeScene"); };
        std::string error;
        if (beside) {
            // The provisional size is twice the window's 640 x 360 in the same shape. Anything
            // laid out for it and not laid out again would show corners at doubled positions.
            world.rt().SetScreenSize(1280, 720);
            EXPECT_TRUE(backend.Open(o, error, build)) << error;
        } else {
            EXPECT_TRUE(backend.Open(o, error)) << error;
            build();
        }
        // A plain bool written by the build, which may run on another thread: it can be read here
        // because Open does not return before the build has ended.
        EXPECT_TRUE(started);
        backend.buildDrawList = [&](DrawList& list) {
            world.rt().FindSystem<UiSystem>()->BuildDrawList(list);
        };
        backend.Frame(kFrame);
        return Describe(backend.LastDrawList());
    };
    const std::vector<std::string> after = firstFrame(false);
    // Guards the comparison below, which two empty lists would pass.
    EXPECT_GT(after.size(), 10u);
    EXPECT_EQ(firstFrame(true), after);
}

// What the build beside the window throws reaches the caller once the build ended.
TEST(BackendOpening, WhatTheBuildBesideTheWindowThrowsIsThrownByOpen) {
    // An exception that leaves a thread's function ends the whole program, so the backend has to
    // catch it there and throw it again from Open.
    TestWorld world;
    SdlBackend backend(world.rt());
    const SdlOptions o = Offscreen(kW, kH);
    std::string error;
    EXPECT_THROW(backend.Open(o, error, [] { throw std::runtime_error("no scene"); }),
                 std::runtime_error);
}

// The closed cover is a flat ground over the whole screen with its art drawn over it: on every
// screen shape nothing of the scene below is drawn, and the sun at its centre stays round.
TEST(TransitionCover, TheClosedCoverHidesTheSceneAndKeepsItsSunRoundOnEveryScreenShape) {
    game::RegisterAllTypes();
    // One shape each at 4:3, 16:9 and the wider 13:6, so that the cover is tried on screens both
    // narrower and wider than 16:9.
    const std::pair<int, int> screens[] = {{512, 384}, {640, 360}, {780, 360}};
    for (auto [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        TestWorld world;
        InstallSceneFiles(world.rt());
        SdlBackend backend(world.rt());
        const SdlOptions o = Offscreen(w, h);
        std::string error;
        ASSERT_TRUE(backend.Open(o, error)) << error;
        ASSERT_TRUE(game::MinigameScenes::StartAt(world.rt(), "HomeScene"));
        backend.buildDrawList = [&](DrawList& list) {
            world.rt().FindSystem<UiSystem>()->BuildDrawList(list);
        };
        backend.Frame(kFrame); // every picture made and drawn once
        const DrawList& list = backend.LastDrawList();
        // Starts as the list's length, meaning "not found", which the assertion after the loop
        // rejects. Afterwards it divides the list: items before it belong to the scene below,
        // items from it on to the cover.
        size_t ground = list.count;
        for (size_t i = 0; i < list.count; ++i) {
            const DrawItem& d = list.items[i];
            if (d.source && d.source->Object()->Name() == "TransitionImageC") {
                ground = i;
                EXPECT_EQ(d.kind, DrawItem::Kind::SolidRect);
                EXPECT_FLOAT_EQ(d.color.a, 1.0f) << "the cover is closed";
            }
            if (d.source && d.source->Object()->Name() == "Sun") {
                // Corners 0 and 1 span the width, 0 and 3 the height; equal lengths mean the sun
                // is not stretched. Its 700 units scale with the screen's height alone: about 233
                // pixels at a height of 360 and 249 at 384.
                const float across = (d.corners[1] - d.corners[0]).Length();
                EXPECT_NEAR(across, (d.corners[3] - d.corners[0]).Length(), 1.0f);
                EXPECT_NEAR(across, 700.0f * static_cast<float>(h) / 1080.0f, 2.0f);
            }
        }
        ASSERT_LT(ground, list.count);
        EXPECT_GT(ground, 10u) << "the home screen is below the cover";
        FrameRecording recording;
        recording.Begin(w, h);
        backend.Renderer().recording = &recording;
        // Lets the renderer skip what lies under an opaque cover. With the ground at item 40 of a
        // list of 60, for example, at most 20 draw calls may be recorded.
        backend.Renderer().leaveOutHidden = true;
        backend.Renderer().Draw(list);
        // The recording is a local of this loop pass, so the renderer must let go of it before it
        // is destroyed.
        backend.Renderer().recording = nullptr;
        EXPECT_GE(recording.Calls(), 2u) << "the ground and the sun at least";
        EXPECT_LE(recording.Calls(), list.count - ground) << "only the cover is drawn";
    }
}
