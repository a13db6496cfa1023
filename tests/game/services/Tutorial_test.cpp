#include "game/services/Tutorial.h"
#include "game/wardrobe/TopMenu.h"

#include "engine/assets/SceneLoader.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/mechanics/DragHelper.h"
#include "game/platform/RecordingAdverts.h"
#include "game/platform/animation.h"
#include "game/platform/ui.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace game;
using testing_support::TestWorld;

namespace {

// A minigame scene by name holding the tutorial prefab under the canvas and ten start and end
// markers (roots, so their world positions are what they are set to): start
// marker k at world (-3, -1 + 0.2 k), end marker k at (3, 1 + 0.2 k). Start marker 0 is
// mirrored and turned, as a scene mirrors the hand for a drag to the left or turns it to point
// at a button from its side.
struct TutorialFixture {
    TestWorld world;
    Tutorial* tut = nullptr;
    SceneObject* hand = nullptr;
    std::vector<SceneObject*> starts, ends;
    std::vector<std::string> errors;

    explicit TutorialFixture(const std::string& scene) {
        auto& rt = world.rt();
        rt.SetScreenSize(1920, 1080);
        rt.RegisterScene(scene, [this](engine::Runtime& r, const std::string&) {
            SceneObject* cam = r.CreateObject("Main Camera");
            cam->SetLocalPosition({0, 0, -10});
            cam->AddComponent<engine::Camera>();
            SceneObject* canvas = r.CreateObject("Canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<engine::Canvas>();
            SceneObject* pointer =
                engine::SceneLoader::InstantiatePrefab(r, "Tutorial", canvas, errors);
            if (!pointer) {
                return false;
            }
            tut = pointer->GetComponent<Tutorial>();
            for (int k = 0; k < 10; ++k) {
                SceneObject* s = r.CreateObject("S" + std::to_string(k));
                s->SetPosition({-3, -1 + 0.2f * k, 0});
                SceneObject* e = r.CreateObject("E" + std::to_string(k));
                e->SetPosition({3, 1 + 0.2f * k, 0});
                starts.push_back(s);
                ends.push_back(e);
                tut->tutStartPos.emplace_back(s);
                tut->tutEndPos.emplace_back(e);
            }
            starts[0]->SetLocalScale({-1, 1, 1});
            starts[0]->SetLocalRotation(30);
            SceneObject* named = r.CreateObject("TP3FS");
            named->SetPosition({0, -3, 0});
            return true;
        });
        rt.LoadSceneNow(scene);
        world.RunFrames(1);
        if (tut) {
            hand = tut->animTutorial->Object();
        }
    }

    float HolderAlpha() { return tut->animTutorialHolder->GetComponent<CanvasGroup>()->alpha; }
    bool At(SceneObject* marker) {
        return Distance2D(hand->Position(), marker->Position()) < 1e-4f;
    }
    // Runs frame by frame until the hand is placed for a demonstration (bActive rises) and
    // returns the game time, or -1 when that does not happen within `seconds`.
    double RunUntilShown(float seconds) {
        bool was = tut->bActive;
        double until = world.rt().Time() + seconds;
        while (world.rt().Time() < until) {
            world.RunFrames(1);
            if (tut->bActive && !was) {
                return world.rt().Time();
            }
            was = tut->bActive;
        }
        return -1;
    }
};

// A minigame on a screen of w x h, 2.5 s in, as a child sees it start.
bool OpenAt(TestWorld& world, const char* scene, int w, int h) {
    world.rt().SetScreenSize(w, h);
    Adverts::SetInstance(std::make_shared<RecordingAdverts>());
    engine::InstallSceneFiles(world.rt());
    if (!world.rt().LoadSceneNow(scene)) {
        return false;
    }
    world.RunFor(2.5f);
    return true;
}

} // namespace

TEST(Tutorial, MoveDemonstrationPlaysThenReplaysUntilStopped) {
    TutorialFixture f("Minigame 1");
    ASSERT_TRUE(f.errors.empty()) << f.errors.front();
    ASSERT_EQ(Tutorial::Instance(), f.tut);
    double t0 = f.world.rt().Time();
    f.tut->ShowTutorial(0);

    // 0.1 s plus the phase's 2 s delay, then the hand shows on start marker 0, mirrored and
    // turned.
    double shown = f.RunUntilShown(3);
    EXPECT_NEAR(shown - t0, 2.1, 0.02);
    EXPECT_TRUE(f.At(f.starts[0]));
    EXPECT_EQ(f.hand->LocalScale().x, -1);
    EXPECT_FLOAT_EQ(f.hand->LocalRotation(), 30);
    f.world.RunFor(0.5f);
    EXPECT_GT(f.HolderAlpha(), 0.9f);

    // It presses for a second, then slides to end marker 0 in about 0.77 s.
    f.world.RunFor(0.6f); // 1.1 s after it showed
    EXPECT_TRUE(f.At(f.starts[0]));
    f.world.RunFor(0.5f);
    EXPECT_GT(f.hand->Position().x, -3);
    EXPECT_LT(f.hand->Position().x, 3);
    f.world.RunFor(0.45f); // 2.05 s after it showed
    EXPECT_TRUE(f.At(f.ends[0]));
    EXPECT_TRUE(f.tut->bActive);

    // Rests 0.3 s, fades, and waits to replay.
    f.world.RunFor(0.55f);
    EXPECT_FALSE(f.tut->bActive);
    EXPECT_EQ(f.tut->lastTutorial, "MoveToPosition");
    EXPECT_LT(f.HolderAlpha(), 0.05f);

    // 2.5 s after the end (0.2 + 1 + 0.78 + 0.3 + 0.2 s after it showed) it starts again, this
    // time without the delay.
    double again = f.RunUntilShown(4);
    ASSERT_GT(again, 0);
    EXPECT_NEAR(again - shown, 2.48 + 2.5 + 0.1, 0.05);
    EXPECT_TRUE(f.At(f.starts[0]));

    f.tut->StopTutorial();
    EXPECT_FALSE(f.tut->bActive);
    EXPECT_EQ(f.RunUntilShown(15), -1);
    EXPECT_LT(f.HolderAlpha(), 0.05f);
}

TEST(Tutorial, ANewPhaseWhileTheHandShowsHidesItFirst) {
    TutorialFixture f("Minigame 1");
    f.tut->ShowTutorial(0);
    f.RunUntilShown(3);
    f.world.RunFor(0.5f);
    double asked = f.world.rt().Time();
    f.tut->ShowTutorial(3); // a tap on start marker 3, after 2 s
    f.world.RunFrames(1);
    EXPECT_EQ(f.tut->animTutorialHolder->CurrentStateName(), "HideTutorial");
    // bActive stays up while the old hand fades, so watch the hand arrive instead.
    double placed = -1;
    while (f.world.rt().Time() < asked + 3) {
        f.world.RunFrames(1);
        if (f.At(f.starts[3])) {
            placed = f.world.rt().Time();
            break;
        }
    }
    EXPECT_NEAR(placed - asked, 0.1 + 0.1 + 2, 0.02);
    EXPECT_EQ(f.tut->phase, 3);
    f.world.RunFor(0.9f);
    EXPECT_EQ(f.tut->animTutorial->CurrentStateName(), "pointerTap");
    f.world.RunFor(1.5f);
    EXPECT_EQ(f.tut->lastTutorial, "TapOnPosition");
}

TEST(Tutorial, StopWhileWaitingKeepsTheCountSoTheNextReplayComesSooner) {
    TutorialFixture f("Minigame 2");
    f.tut->ShowTutorial(0); // a tap, no delay: ends 0.1 + 0.8 + 1 + 0.2 s later
    f.world.RunFor(2.1f + 1.1f);
    ASSERT_EQ(f.tut->lastTutorial, "TapOnPosition");
    f.tut->StopTutorial();
    EXPECT_EQ(f.tut->lastTutorial, "");
    EXPECT_FLOAT_EQ(f.tut->lefttTimeToRepeat, 1.0f); // two ticks counted
    EXPECT_EQ(f.RunUntilShown(10), -1);
    EXPECT_FLOAT_EQ(f.tut->lefttTimeToRepeat, 1.0f);

    f.tut->ShowTutorial(0);
    f.world.RunFor(2.15f);
    ASSERT_EQ(f.tut->lastTutorial, "TapOnPosition");
    double ended = f.world.rt().Time();
    double again = f.RunUntilShown(4);
    EXPECT_NEAR(again - ended, 1.5 + 0.1, 0.1);
}

TEST(Tutorial, BackAndForthFromANamedObjectReturnsToTheStartMarker) {
    TutorialFixture f("Minigame 5A");
    SceneObject* named = f.world.rt().Find("TP3FS");
    Vec3 from = named->Position();
    f.tut->ShowTutorial(3); // from "TP3FS", after 6 s
    double shown = f.RunUntilShown(7);
    EXPECT_NEAR(shown, 6.1 + 1.0 / 60, 0.05);
    EXPECT_LT(Distance2D(f.hand->Position(), from), 1e-4f);
    // The named object moving later changes nothing: the replay keeps where it started.
    named->SetPosition({1, 1, 0});

    // After the first arrival every leg runs between the start and the end marker.
    auto offLine = [&](Vec3 p) {
        Vec2 a = f.starts[3]->Position().XY(), b = f.ends[3]->Position().XY(), d = b - a;
        Vec2 q = p.XY() - a;
        return std::abs(q.x * d.y - q.y * d.x) / d.Length();
    };
    bool reachedEnd = false, backAtStart = false;
    float worstOffLine = 0;
    int arrivalsAtEnd = 0;
    bool wasAtEnd = false;
    while (f.tut->bActive) {
        f.world.RunFrames(1);
        bool atEnd = f.At(f.ends[3]);
        arrivalsAtEnd += atEnd && !wasAtEnd;
        wasAtEnd = atEnd;
        reachedEnd = reachedEnd || atEnd;
        if (reachedEnd) {
            backAtStart = backAtStart || f.At(f.starts[3]);
            worstOffLine = std::max(worstOffLine, offLine(f.hand->Position()));
        }
    }
    EXPECT_EQ(arrivalsAtEnd, 2);
    EXPECT_TRUE(backAtStart);
    EXPECT_LT(worstOffLine, 1e-3f);
    EXPECT_EQ(f.tut->lastTutorial, "MoveRepeating");
    EXPECT_EQ(f.tut->RepStartPosition, from);

    ASSERT_GT(f.RunUntilShown(4), 0);
    EXPECT_LT(Distance2D(f.hand->Position(), from), 1e-4f);
}

TEST(Tutorial, PauseStopsOnlyForTheDragThePhaseExpects) {
    struct Case {
        const char* scene;
        int phase;
        const char* state;
        bool stops;
    };
    const Case cases[] = {
        {"Minigame 1", 2, "TopMenu 1", true},   {"Minigame 1", 2, "TopMenu 2", false},
        {"Minigame 1", 5, "TopMenu 2", true},   {"Minigame 1", 7, "TopMenu 3", true},
        {"Minigame 1", 9, "TopMenu 4", true},   {"Minigame 1", 9, "TopMenu 3", false},
        {"Minigame 1", 5, "RightMenu ", false}, {"Minigame 2", 1, "TopMenu 0", true},
        {"Minigame 2", 0, "TopMenu 0", false},  {"Minigame 3", 0, "TopMenu 0", true},
        {"Minigame 4", 3, "RightMenu ", true},  {"Minigame 5A", 1, "spoon", true},
        {"Minigame 5B", 4, "spoon", true},      {"Minigame 6", 0, "TopMenu 1", false},
        {"Minigame 7", 0, "TopMenu 1", false},  {"Minigame 8", 0, "TopMenu 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.phase) + " " + c.state);
        TutorialFixture f(c.scene);
        f.tut->ShowTutorial(c.phase);
        f.world.RunFor(0.05f);
        ASSERT_TRUE(f.tut->IsSequenceRunning("CShowPointerAndMoveToPosition") ||
                    f.tut->IsSequenceRunning("CShowPointerAndTapOnPosition") ||
                    f.tut->IsSequenceRunning("CShowPointerAndMoveRepeating"));
        f.tut->PauseTutorial(c.state);
        f.world.RunFor(4);
        EXPECT_EQ(f.tut->lastTutorial.empty() && !f.tut->bActive, c.stops);
    }
}

TEST(Tutorial, RequestsOutsideTheTableAndHidingAHiddenHandDoNothing) {
    {
        TutorialFixture f("Minigame 6");
        f.tut->ShowTutorial(1);
        f.tut->ShowTutorial(-1);
        EXPECT_EQ(f.tut->phase, -1);
        EXPECT_EQ(f.RunUntilShown(5), -1);
    }
    {
        TutorialFixture f("HomeScene");
        f.tut->ShowTutorial(0);
        EXPECT_EQ(f.RunUntilShown(5), -1);
        // The hand is hidden: no hide animation starts.
        ASSERT_LE(f.HolderAlpha(), 0.05f);
        std::string before = f.tut->animTutorialHolder->CurrentStateName();
        f.tut->HidePointer();
        EXPECT_EQ(f.tut->animTutorialHolder->CurrentStateName(), before);
        f.tut->ShowPointer();
        f.world.RunFor(0.5f);
        f.tut->HidePointer();
        EXPECT_EQ(f.tut->animTutorialHolder->CurrentStateName(), "HideTutorial");
        f.world.RunFor(0.5f);
        EXPECT_LE(f.HolderAlpha(), 0.05f);
    }
    {
        // SwitchState hides a running demonstration, and shows the phase again otherwise.
        TutorialFixture f("Minigame 3");
        f.tut->ShowTutorial(3);
        ASSERT_GT(f.RunUntilShown(3), 0);
        f.tut->SwitchState();
        EXPECT_FALSE(f.tut->bActive);
        EXPECT_EQ(f.RunUntilShown(4), -1);
        f.tut->SwitchState();
        EXPECT_GT(f.RunUntilShown(3), 0);
        EXPECT_TRUE(f.At(f.starts[3]));
    }
}

// A stop a frame after the hand appears, at a desktop's 120 frames a second, still hides it.
TEST(Tutorial, AStopRightAfterTheHandAppearsHidesIt) {
    TutorialFixture f("Minigame 3");
    f.world.backend().frameTime = 1.0f / 120;
    f.tut->ShowTutorial(3);
    ASSERT_GT(f.RunUntilShown(3), 0);
    ASSERT_LE(f.HolderAlpha(), 0.05f);
    f.tut->StopTutorial();
    f.world.RunFor(1);
    EXPECT_LE(f.HolderAlpha(), 0.05f);
}

// In the shipped scenes, where the hand shows a button to press (the dressing categories, the
// tissue box, the lamp switch, the shower tap, the blender's button, the cream tube), it rests
// beside it at every screen shape: on the screen, its fingertip close to the button, its picture
// off the button's picture.
TEST(Tutorial, TheHandPointsAtSideButtonsWithoutCoveringThem) {
    struct Hint {
        int phase;
        const char* target;
    };
    struct Scene {
        const char* name;
        const char* sideMenu; // slid in by the minigame later on, with this state
        const char* shows;
        std::vector<Hint> hints;
    };
    const Scene scenes[] = {
        {"Minigame 1",
         nullptr,
         nullptr,
         {{3, "Canvas/RightMenu/Category1"},
          {4, "Canvas/RightMenu/Category2"},
          {6, "Canvas/RightMenu/Category3"},
          {8, "Canvas/RightMenu/Category4"}}},
        {"Minigame 4",
         "Canvas/RightMenu",
         "ShowRightMenu",
         {{2, "Canvas/RightMenu/ButtonsHolder/TissueBox"}}},
        {"Minigame 8", nullptr, nullptr, {{1, "Canvas/Lamp/LampHandle"}}},
        {"Minigame 5A", nullptr, nullptr, {{1, "Canvas/Blender/Button"}}},
        {"Minigame 7", "Canvas/CreamTube", "show", {{1, "Canvas/CreamTube"}}},
        {"Minigame 2",
         nullptr,
         nullptr,
         {{0, "Canvas/Shower/Tap"}, {5, "Canvas/Shower/Tap"}, {6, "Canvas/Shower/Tap"}}},
        // Rinsing: the tap has turned, the hand has not.
        {"Minigame 2", "Canvas/Shower", "WashBabyStart", {{6, "Canvas/Shower/Tap"}}},
    };
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1440, 1080}, std::pair{2520, 1080}}) {
        for (const Scene& scene : scenes) {
            SCOPED_TRACE(std::string(scene.name) + " at " + std::to_string(w) + "x" +
                         std::to_string(h));
            TestWorld world;
            ASSERT_TRUE(OpenAt(world, scene.name, w, h));
            if (scene.sideMenu) {
                world.rt().Find(scene.sideMenu)->GetComponent<Animator>()->Play(scene.shows);
                world.RunFor(1);
            }
            Tutorial* tut = Tutorial::Instance();
            ASSERT_NE(tut, nullptr);
            SceneObject* hand = tut->animTutorial->Object();
            SceneObject* picture = hand->Find("Size/HandPivot/HandImage");
            ASSERT_NE(picture, nullptr);
            auto* shown = tut->animTutorialHolder->GetComponent<CanvasGroup>();
            for (const Hint& hint : scene.hints) {
                SCOPED_TRACE(hint.target);
                SceneObject* target = world.rt().Find(hint.target);
                ASSERT_NE(target, nullptr);
                tut->ShowTutorial(hint.phase);
                SceneObject* rest = tut->tutStartPos[size_t(hint.phase)].Get();
                int looked = 0;
                for (int frame = 0; frame < 600 && looked < 30; ++frame) {
                    world.RunFrames(1);
                    if (!tut->bActive || shown->alpha < 0.9f ||
                        Distance2D(hand->Position(), rest->Position()) > 1e-3f) {
                        continue;
                    }
                    ++looked;
                    DragHelper::Box mine, theirs;
                    ASSERT_TRUE(DragHelper::RectBox(*picture, mine));
                    ASSERT_TRUE(DragHelper::RectBox(*target, theirs));
                    EXPECT_FALSE(mine.Overlaps(theirs));
                    // The hand's point, at the finger, within 0.6 units (65 px at 1080p) of the
                    // button.
                    Vec3 tip = hand->Position();
                    float dx = std::max({theirs.minX - tip.x, 0.0f, tip.x - theirs.maxX});
                    float dy = std::max({theirs.minY - tip.y, 0.0f, tip.y - theirs.maxY});
                    EXPECT_LT(std::hypot(dx, dy), 0.6f);
                    for (Vec3 corner :
                         {Vec3{mine.minX, mine.minY, 0}, Vec3{mine.maxX, mine.maxY, 0}}) {
                        Vec2 p = world.ScreenOf(corner);
                        EXPECT_GE(p.x, 0);
                        EXPECT_LE(p.x, w);
                        EXPECT_GE(p.y, 0);
                        EXPECT_LE(p.y, h);
                    }
                    if (::testing::Test::HasFailure()) {
                        return;
                    }
                }
                EXPECT_EQ(looked, 30) << "the hand never rested at its marker";
                tut->StopTutorial();
                world.RunFor(0.5f);
            }
        }
    }
}

namespace {

// The scene as the minigame has it when it asks for a hint: a panel slid in, a menu filled.
using Prepare = std::function<void(engine::Runtime&)>;
Prepare Play(const char* path, const char* state) {
    return [=](engine::Runtime& rt) { rt.Find(path)->GetComponent<Animator>()->Play(state); };
}
Prepare TopMenuWith(int menu) {
    return [=](engine::Runtime& rt) {
        auto* top = rt.Find("Canvas/TopMenu")->GetComponent<TopMenu>();
        top->SetMenuItems(menu);
        top->ShowTopMenu();
    };
}

} // namespace

// In the shipped scenes, every hint shows the hand where the child acts, at every screen shape:
// a drag's hand starts on the item to move and ends on its target (a back-and-forth also returns
// onto its place), a tap's hand on or just beside what to press, all of it on the screen.
TEST(Tutorial, EveryHintShowsTheHandOnItsThingsOnTheScreen) {
    constexpr float kOn = 0, kBeside = 0.6f; // how far (world units) the point may lie outside
    struct Hint {
        int phase;
        const char* start; // the item under the hand when it shows (nullptr: placed at run time)
        float startMargin; //   kOn or kBeside
        const char* end;   // the end marker's target (nullptr: none to check)
        const char* back;  // a back-and-forth from a named object: where it returns
        Prepare prepare;   // before the hint is asked for
    };
    struct Scene {
        const char* name;
        std::vector<Hint> hints;
    };
    const char* body = "Canvas/Baby/Body";
    const char* head = "Canvas/Baby/Head";
    const Scene scenes[] = {
        {"Minigame 1",
         {{0, "Canvas/DirtyShirt", kOn, "Canvas/Basket/BasketBack", nullptr, {}},
          {1, "Canvas/DirtyTrousers", kOn, "Canvas/Basket/BasketBack", nullptr, {}},
          {2, "Canvas/TopMenu/Scroll/Content/M01_01", kOn, body, nullptr, TopMenuWith(1)},
          {5, "Canvas/TopMenu/Scroll/Content/M02_01", kOn, body, nullptr, TopMenuWith(2)},
          {7, "Canvas/TopMenu/Scroll/Content/M03_01", kOn, body, nullptr, TopMenuWith(3)},
          {9, "Canvas/TopMenu/Scroll/Content/M04_01", kOn, body, nullptr, TopMenuWith(4)}}},
        {"Minigame 2",
         {{1, "Canvas/TopMenu/Scroll/Content/M05_01", kOn, "Canvas/TubBack", nullptr,
           [](engine::Runtime& rt) {
               rt.Find("Canvas/TopMenu")->GetComponent<TopMenu>()->ShowTopMenu();
           }},
          {2, "Canvas/Soap/Anim", kOn, body, body, {}},
          {3, "Canvas/Shampoo/Anim", kOn, head, nullptr, {}},
          {4, head, kOn, head, nullptr, {}},
          {7, "Canvas/Plug/Anim", kOn, nullptr, nullptr, {}},
          {8, "Canvas/Towel/Anim", kOn, body, body, {}}}},
        {"Minigame 3",
         {{0,
           "Canvas/TopMenu/Scroll/Content/M05_01",
           kOn,
           "Canvas/Cradle/CradleFront",
           nullptr,
           {}},
          {1, "Canvas/TopMenu/Scroll/Content/M05_04", kOn, "Canvas/Cradle/Baby/Head", nullptr, {}},
          {2, "Canvas/Cradle/Blanket", kOn, "Canvas/Cradle/Baby/Body", nullptr, {}},
          {3, "Canvas/Lamp/LampHandle", kBeside, nullptr, nullptr, {}},
          {4, "Canvas/Cradle/CradleFront", kOn, "Canvas/Cradle/CradleFront", nullptr, {}}}},
        {"Minigame 4",
         {{0, "Canvas/DirtyNappy", kOn, "Canvas/Basket/Body/BasketBack", nullptr, {}},
          {1, "Canvas/TopMenu/Scroll/Content/M01_01", kOn, body, nullptr, TopMenuWith(1)},
          {3, "Canvas/CreamTube", kBeside, nullptr, nullptr, {}},
          {4, body, kOn, body, nullptr, {}},
          {2, "Canvas/RightMenu/ButtonsHolder/TissueBox", kBeside, "Canvas/Baby/Nose", nullptr,
           Play("Canvas/RightMenu", "ShowRightMenu")},
          {5, "Canvas/RightMenu/ButtonsHolder/Toothbrush", kOn, head, head, {}}}},
        {"Minigame 5A",
         {{0, "Canvas/Fruit1/Picture", kOn, "Canvas/Blender/Jar/Picture", nullptr, {}},
          {1, "Canvas/Blender/Button", kBeside, nullptr, nullptr, {}},
          {2, "Canvas/Blender/Jar/Picture", kOn, "Canvas/Dish", nullptr,
           Play("Canvas/Dish", "showDish")},
          // The spoon to the mouth, then between the dish and the mouth.
          {3, "Canvas/Spoon", kOn, head, "Canvas/Dish", Play("Canvas/Spoon", "showSpoon")},
          {4, "Canvas/Tissue/Picture", kOn, head, nullptr, {}}}},
        {"Minigame 5B",
         {{0, "Canvas/Milk/Picture", kOn, nullptr, nullptr, {}},
          {3, "Canvas/Dish", kOn, "Canvas/Dish", "Canvas/Spoon", {}},
          {4, "Canvas/Dish", kOn, head, "Canvas/Spoon", {}},
          {5, "Canvas/Tissue/Picture", kOn, head, nullptr, {}}}},
        {"Minigame 6", {{0, nullptr, kOn, nullptr, nullptr, {}}}},
        {"Minigame 7",
         {{0, "Canvas/Swatter/SwatterPicture", kOn, nullptr, nullptr, {}},
          {2, "Canvas/RubCream", kOn, "Canvas/RubCream", nullptr, {}},
          {3, "Canvas/Curtains/Curtains2", kOn, nullptr, nullptr, {}},
          {4, "Canvas/Night/LampHandle", kBeside, "Canvas/Night/LampHandle", nullptr, {}},
          {1, "Canvas/CreamTube", kBeside, nullptr, nullptr, Play("Canvas/CreamTube", "show")}}},
        {"Minigame 8",
         {{0,
           "Canvas/TopMenu/Scroll/Content/M07_01",
           kOn,
           "Canvas/Gramophone/Platter",
           nullptr,
           {}}}},
    };
    for (auto [w, h] : {std::pair{1440, 1080}, std::pair{1920, 1080}, std::pair{2520, 1080}}) {
        for (const Scene& scene : scenes) {
            TestWorld world;
            ASSERT_TRUE(OpenAt(world, scene.name, w, h));
            Tutorial* tut = Tutorial::Instance();
            ASSERT_NE(tut, nullptr);
            SceneObject* hand = tut->animTutorial->Object();
            SceneObject* picture = hand->Find("Size/HandPivot/HandImage");
            auto* shown = tut->animTutorialHolder->GetComponent<CanvasGroup>();
            for (const Hint& hint : scene.hints) {
                SCOPED_TRACE(std::string(scene.name) + " phase " + std::to_string(hint.phase) +
                             " at " + std::to_string(w) + "x" + std::to_string(h));
                tut->StopTutorial();
                if (hint.prepare) {
                    hint.prepare(world.rt());
                    world.RunFor(1); // slid in
                }
                world.RunFor(0.3f); // the last hint's hand gone
                tut->ShowTutorial(hint.phase);
                bool seen = false;
                for (int frame = 0; frame < 600 && !seen; ++frame) {
                    world.RunFrames(1);
                    seen = tut->bActive && shown->alpha > 0.9f;
                }
                ASSERT_TRUE(seen);
                auto near = [&](const char* what, Vec3 p, const char* path, float margin) {
                    Vec2 s = world.ScreenOf(p);
                    EXPECT_TRUE(s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h)
                        << what << " off the screen at " << s.x << ", " << s.y;
                    if (!path) {
                        return;
                    }
                    SceneObject* o = world.rt().Find(path);
                    DragHelper::Box b;
                    ASSERT_TRUE(o && DragHelper::RectBox(*o, b)) << path;
                    float dx = std::max({b.minX - p.x, 0.0f, p.x - b.maxX});
                    float dy = std::max({b.minY - p.y, 0.0f, p.y - b.maxY});
                    EXPECT_LE(std::hypot(dx, dy), margin)
                        << what << " not on " << path << " (" << dx << ", " << dy << " away)";
                };
                near("the hand", hand->Position(), hint.start, hint.startMargin);
                // A good part of the hand's picture on the screen (pointing up at a thing low on
                // the screen, its wrist leaves it below).
                DragHelper::Box mine;
                ASSERT_TRUE(DragHelper::RectBox(*picture, mine));
                Vec2 lo = world.ScreenOf({mine.minX, mine.minY, 0});
                Vec2 hi = world.ScreenOf({mine.maxX, mine.maxY, 0});
                float inX = std::min(hi.x, float(w)) - std::max(lo.x, 0.0f);
                float inY = std::min(hi.y, float(h)) - std::max(lo.y, 0.0f);
                float share =
                    std::max(inX, 0.0f) * std::max(inY, 0.0f) / ((hi.x - lo.x) * (hi.y - lo.y));
                EXPECT_GT(share, 0.3f) << "the hand's picture mostly off the screen";
                // Where a drag ends, on the screen (a tap has no end to show).
                const size_t k = size_t(hint.phase);
                if (hint.end || hint.startMargin == kOn) {
                    near("the end", tut->tutEndPos[k]->Position(), hint.end, kOn);
                }
                if (hint.back) {
                    near("the return", tut->tutStartPos[k]->Position(), hint.back, kOn);
                }
            }
        }
    }
}
