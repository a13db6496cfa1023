// The start of a run (intro, splash, home) and scene changes through the transition controller,
// on the game's own scene files.

#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/platform/animation.h"
#include "game/platform/input.h"
#include "game/platform/ui.h"
#include "game/screens/LevelTransition.h"
#include "game/services/BlockClicks.h"
#include "game/services/EscapeButtonManager.h"
#include "game/services/SoundManager.h"
#include "game/state/GameData.h"
#include "tests/support/TestComponent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace game;
using testing_support::TestWorld;

namespace {

// A screen that shows itself when it starts, as every screen's start sequence ends.
class ShowOnStart : public Behaviour {
public:
    int clicks = 0;
    static void Describe(TypeInfo<ShowOnStart>& t) { t.Method("Clicked", &ShowOnStart::Clicked); }
    void OnStart() override {
        if (LevelTransition* t = LevelTransition::Instance()) {
            t->ShowScene();
        }
    }
    void Clicked() { ++clicks; }
};
TEST_COMPONENT(ShowOnStart)

// A screen like the home and selection screens: a button under the shield and the cover, and a
// copy of the transition controller that must remove itself.
bool BuildScreen(Runtime& rt, const std::string&) {
    SceneObject* cam = rt.CreateObject("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    cam->AddComponent<ShowOnStart>();
    SceneObject* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    SceneObject* button = rt.CreateObject("Button", canvas);
    button->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
    button->AddComponent<Image>();
    button->AddComponent<Button>()->AddOnClickListener(
        [cam] { cam->GetComponent<ShowOnStart>()->Clicked(); });
    bool ok = engine::InstantiatePrefab("BlockAll", canvas) != nullptr;
    ok = ok && engine::InstantiatePrefab("TransitionImageC", canvas) != nullptr;
    rt.CreateObject("LevelTransition")->AddComponent<LevelTransition>();
    return ok;
}

struct StartUp {
    TestWorld world;
    StartUp() {
        engine::InstallSceneFiles(world.rt());
        for (const char* name : {"HomeScene", "SelectMinigame", "Minigame 1"}) {
            world.rt().RegisterScene(name, BuildScreen);
        }
    }
    Runtime& rt() { return world.rt(); }
    int Count(const char* type) {
        int n = 0;
        for (SceneObject* r : rt().Roots()) {
            if (!r->IsDestroyed()) {
                std::vector<Component*> all;
                r->GetComponentsInChildren(all, true);
                for (Component* c : all) {
                    n += c->Type() && c->Type()->Name() == type;
                }
            }
        }
        return n;
    }
    bool Blocked() {
        BlockClicks* b = BlockClicks::Instance();
        return b && b->BlockAll && b->BlockAll->blocksRaycasts;
    }
    int Clicks() { return Camera::Main()->Object()->GetComponent<ShowOnStart>()->clicks; }
    void TapCentre() { world.backend().Tap({960, 540}); }
};

TEST(StartUp, IntroSplashAndHomeWithOneOfEachService) {
    StartUp s;
    ASSERT_TRUE(s.rt().LoadSceneNow("Intro")) << ::testing::PrintToString(s.world.LogLines());
    s.world.RunFor(2.0f);
    EXPECT_EQ(s.rt().SceneName(), "Intro");
    while (s.rt().SceneName() == "Intro" && s.rt().Time() < 3) {
        s.world.RunFrames(1);
    }
    ASSERT_EQ(s.rt().SceneName(), "Splash");
    double splashStart = s.rt().Time();
    s.world.RunFrames(1); // the splash starts
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("appStartedNumber"), 1);
    EXPECT_EQ(GameData::activeMinigames.size(), 3u);

    // 83 fills of 0.012 in steps of 0.05 s, then the home screen; never a full bar of 1.
    Image* bar = s.rt().Find("ProgressBar")->GetComponent<Image>();
    while (s.rt().SceneName() == "Splash" && s.rt().Time() - splashStart < 6) {
        EXPECT_LT(bar->fillAmount, 1.0f);
        s.world.RunFrames(1);
        if (s.rt().SceneName() == "Splash") {
            bar = s.rt().Find("ProgressBar")->GetComponent<Image>();
        }
    }
    EXPECT_EQ(s.rt().SceneName(), "HomeScene");
    EXPECT_NEAR(s.rt().Time() - splashStart, 4.15, 0.1);

    // The run's services survive, one of each; the home scene's controller copy went away.
    EXPECT_EQ(s.Count("SoundManager"), 1);
    EXPECT_EQ(s.Count("EscapeButtonManager"), 1);
    EXPECT_EQ(s.Count("LevelTransition"), 1);
    EXPECT_EQ(s.Count("GlobalVariables"), 1);
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(SoundManager::Instance()->gameplayMusic->IsPlaying());
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"ExitGame"});
    EXPECT_EQ(s.world.LogCount("No receiver"), 0) << ::testing::PrintToString(s.world.LogLines());
}

TEST(StartUp, StartsAreCountedAndSavedAtOnce) {
    struct Case {
        std::optional<int> stored;
        int counted;
    };
    const int most = std::numeric_limits<int>::max();
    const Case cases[] = {{std::nullopt, 1}, {1, 2}, {2, 3}, {most - 1, most}, {most, most}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counted);
        StartUp s;
        if (c.stored) {
            engine::PreferenceStore::Instance().SetInt("appStartedNumber", *c.stored);
        }
        ASSERT_TRUE(s.rt().LoadSceneNow("Splash"));
        s.world.RunFrames(2);
        // Read back from the file: a phone app is killed rather than quit.
        engine::PreferenceStore::Instance().Open(s.world.PrefsDir());
        EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("appStartedNumber"), c.counted);
    }
}

TEST(Transitions, CoverLoadOnceStartCoveredAndReleaseClicksAfterShow) {
    StartUp s;
    // The first controller lives in the intro, which has no transition image.
    ASSERT_TRUE(s.rt().LoadSceneNow("Intro"));
    s.world.RunFrames(2);
    LevelTransition* first = LevelTransition::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(s.world.LogCount("TransitionImageC"), 0);

    ASSERT_TRUE(s.rt().LoadSceneNow("HomeScene"));
    s.world.RunFrames(1);
    EXPECT_EQ(LevelTransition::Instance(), first);
    EXPECT_EQ(s.Count("LevelTransition"), 1);
    // The screen starts covered and takes no click until a second after it is shown.
    SceneObject* cover = s.rt().Find("TransitionImageC");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->ActiveInHierarchy());
    EXPECT_TRUE(s.Blocked());
    s.world.RunFor(0.9f);
    s.TapCentre();
    EXPECT_EQ(s.Clicks(), 0);
    s.world.RunFor(0.2f);
    EXPECT_FALSE(s.Blocked());
    s.world.RunFor(0.5f);
    EXPECT_FALSE(cover->ActiveInHierarchy()) << "the show animation's end hides the cover";
    s.TapCentre();
    EXPECT_EQ(s.Clicks(), 1);

    // Exit sounds stop when the transition starts; a double request loads the first target.
    SoundManager* sound = SoundManager::Instance();
    sound->Play_Sound(sound->BabyCry.Get());
    sound->listStopSoundOnExit.push_back(sound->BabyCry);
    first->HideSceneAndLoadNext("SelectMinigame");
    EXPECT_FALSE(sound->BabyCry->IsPlaying());
    EXPECT_TRUE(s.Blocked());
    EXPECT_TRUE(cover->ActiveInHierarchy());
    s.world.RunFor(0.5f);
    first->HideSceneAndLoadNext("Minigame 1");
    s.world.RunFor(0.6f);
    EXPECT_EQ(s.rt().SceneName(), "HomeScene");
    EXPECT_EQ(s.Count("LevelTransition"), 1);
    s.world.RunFor(0.3f);
    EXPECT_EQ(s.rt().SceneName(), "SelectMinigame");
    EXPECT_EQ(s.Count("LevelTransition"), 1);
    EXPECT_EQ(LevelTransition::Instance(), first);
    EXPECT_EQ(s.world.LogCount("Scene loaded: Minigame 1"), 0);
    EXPECT_EQ(s.world.LogCount("Scene loaded: TransitionScene"), 1);
}

TEST(BackKey, StackDispatchAndTheTwoSecondPause) {
    StartUp s;
    ASSERT_TRUE(s.rt().LoadSceneNow("Intro"));
    s.world.RunFrames(1);
    ASSERT_TRUE(s.rt().LoadSceneNow("HomeScene"));
    s.world.RunFrames(1);
    using M = EscapeButtonManager;
    ASSERT_EQ(M::EscapeButonFunctionStack, std::vector<std::string>{"ExitGame"});
    M::AddEscapeButonFunction("ClosePopUpMenuEsc", "Shop");
    M::AddEscapeButonFunction("Clicked", "");
    // A plain entry is popped and sent to the main camera.
    s.world.backend().BackKey();
    EXPECT_EQ(s.Clicks(), 1);
    EXPECT_EQ(M::EscapeButonFunctionStack.size(), 2u);
    // Ignored for two seconds after a handled press.
    s.world.backend().BackKey();
    EXPECT_EQ(M::EscapeButonFunctionStack.size(), 2u);
    s.world.RunFor(2.1f);
    // A popup entry goes to the Canvas and stays for the popup manager to remove.
    s.world.backend().BackKey();
    EXPECT_EQ(M::EscapeButonFunctionStack.back(), "ClosePopUpMenuEsc*Shop");
    // A scene load empties the stack.
    ASSERT_TRUE(s.rt().LoadSceneNow("SelectMinigame"));
    s.world.RunFrames(1);
    EXPECT_TRUE(M::EscapeButonFunctionStack.empty());
}

TEST(BlockClicks, DelayedReleaseAndTheSecondRequestWins) {
    StartUp s;
    ASSERT_TRUE(s.rt().LoadSceneNow("HomeScene"));
    s.world.RunFrames(1);
    BlockClicks* b = BlockClicks::Instance();
    ASSERT_NE(b, nullptr);
    b->SetBlockAll(true);
    b->SetBlockAllDelay(0.3f, false);
    s.world.RunFor(0.25f);
    EXPECT_TRUE(s.Blocked());
    s.world.RunFor(0.1f);
    EXPECT_FALSE(s.Blocked());

    b->SetBlockAllDelay(0.3f, true);
    b->SetBlockAllDelay(0.6f, false); // cancels the first
    s.world.RunFor(0.4f);
    EXPECT_FALSE(s.Blocked());

    b->SetBlockAllDelay(1.0f, false);
    s.world.RunFor(0.5f);
    b->SetBlockAll(true); // does not cancel the pending release
    s.world.RunFor(0.6f);
    EXPECT_FALSE(s.Blocked());
}

} // namespace
