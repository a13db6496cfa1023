// Bedtime played through the real scene files with the pointer only: from the selection screen
// into "Minigame 3", a toy and the pacifier from the top menu, the blanket pulled up, the lamp
// switched on, the cradle rocked until the baby sleeps, Next, and the rotation on return.

#include "engine/assets/SceneLoader.h"
#include "game/minigames/Minigame3.h"
#include "game/platform/adverts.h"
#include "game/platform/animation.h"
#include "game/platform/scene.h"
#include "game/platform/ui.h"
#include "game/state/GameData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace game;

namespace {

struct Play {
    testing_support::TestWorld world;
    std::shared_ptr<RecordingAdverts> adverts = std::make_shared<RecordingAdverts>();

    Play() {
        world.rt().SetScreenSize(1920, 1080);
        engine::InstallSceneFiles(world.rt());
        Adverts::SetInstance(adverts);
        EXPECT_TRUE(world.rt().LoadSceneNow("Intro"));
        world.RunFrames(2);
        GameData::Init();
    }
    Runtime& rt() { return world.rt(); }
    SceneObject* Find(const std::string& path) {
        SceneObject* o = rt().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool Active(const std::string& path) {
        SceneObject* o = rt().Find(path);
        return o && o->ActiveInHierarchy();
    }
    void WaitForScene(const std::string& name, float limit = 5) {
        for (double end = rt().Time() + limit; rt().SceneName() != name && rt().Time() < end;) {
            world.RunFrames(1);
        }
        ASSERT_EQ(rt().SceneName(), name);
    }
    // Press on an object, carry it to a world point in small steps, hold, let go.
    void Carry(const std::string& path, Vec3 to, float hold = 0.6f) {
        Vec2 from = world.ScreenOf(Find(path)->Position());
        Vec2 end = world.ScreenOf(to);
        world.backend().Press(from);
        for (int i = 1; i <= 20; ++i) {
            world.backend().MoveTo(from + (end - from) * (static_cast<float>(i) / 20));
        }
        world.RunFor(hold);
        world.backend().Release();
    }
    int Held(const std::string& target) {
        SceneObject* t = Find(target);
        return static_cast<int>(std::count_if(t->Children().begin(), t->Children().end(),
                                              [](SceneObject* c) { return !c->IsDestroyed(); }));
    }
};

} // namespace

TEST(Minigame3Scene, PlayedThroughWithThePointer) {
    Play p;
    // Offer bedtime in the middle slot.
    auto& offered = GameData::activeMinigames;
    if (offered[1] != 2) {
        auto queued =
            std::find(GameData::minigamesQueye.begin(), GameData::minigamesQueye.end(), 2);
        auto inSlot = std::find(offered.begin(), offered.end(), 2);
        if (queued != GameData::minigamesQueye.end()) {
            *queued = offered[1];
        } else {
            *inSlot = offered[1];
        }
        offered[1] = 2;
    }
    ASSERT_TRUE(p.rt().LoadSceneNow("SelectMinigame"));
    p.world.RunFor(2.5f);
    p.world.backend().Tap({960, 440});
    p.WaitForScene("Minigame 3");
    p.world.RunFor(2.5f);
    EXPECT_EQ(p.adverts->Count("ShowBanner"), 1);
    EXPECT_FALSE(p.Active("Canvas/ButtonNext"));
    Animator* baby = p.Find("Canvas/Cradle/Baby")->GetComponent<Animator>();
    EXPECT_TRUE(baby->GetBool("bCrying"));

    // Rocked before everything is ready, the cradle swings but the baby stays awake.
    SceneObject* cradle = p.Find("Canvas/Cradle");
    Vec2 rail = p.world.ScreenOf(p.Find("Canvas/Cradle/CradleFront")->Position());
    auto rock = [&](int sides) {
        p.world.backend().Press(rail);
        for (int i = 0; i < sides; ++i) {
            p.world.backend().MoveTo(rail + Vec2{i % 2 ? 40.0f : -40.0f, 0});
            p.world.RunFor(0.3f);
        }
        p.world.backend().Release();
        p.world.RunFor(0.5f);
    };
    float rest = cradle->Position().x;
    rock(3);
    EXPECT_EQ(Minigame3::CompletedActionNo, 0);
    EXPECT_NEAR(cradle->Position().x, rest, 0.02f);

    // A toy and the pacifier from the top menu, into the cradle.
    p.Carry("Canvas/TopMenu/Scroll/Content/M05_01", p.Find("Canvas/Cradle/ToyTarget")->Position());
    p.world.RunFor(0.8f);
    EXPECT_EQ(Minigame3::CompletedActionNo, 1);
    EXPECT_EQ(p.Held("Canvas/Cradle/ToyTarget"), 1);
    p.Carry("Canvas/TopMenu/Scroll/Content/M05_04", p.Find("Canvas/Cradle/Cucla")->Position());
    p.world.RunFor(0.8f);
    EXPECT_EQ(Minigame3::CompletedActionNo, 2);
    EXPECT_EQ(p.Held("Canvas/Cradle/Cucla"), 1);
    EXPECT_FALSE(baby->GetBool("bCrying"));

    // The blanket up, the mobile tinkling, the lamp on.
    Vec2 quilt = p.world.ScreenOf(p.Find("Canvas/Cradle/Blanket")->Position());
    p.world.backend().Drag(quilt, quilt + Vec2{-20, 90}, 0.2f);
    p.world.RunFor(1.3f);
    EXPECT_EQ(Minigame3::CompletedActionNo, 3);
    ASSERT_TRUE(p.world.TapObject("Canvas/Cradle/Mobile"));
    p.world.RunFor(0.5f);
    EXPECT_EQ(Minigame3::CompletedActionNo, 3);
    ASSERT_TRUE(p.world.TapObject("Canvas/Lamp/LampHandle"));
    p.world.RunFor(0.8f);
    EXPECT_EQ(Minigame3::CompletedActionNo, 4);

    // Rocking now sends the baby to sleep.
    rock(6);
    EXPECT_EQ(Minigame3::CompletedActionNo, 5);
    EXPECT_TRUE(GameData::bCompletedMinigame);
    p.world.RunFor(1.5f);
    EXPECT_TRUE(baby->IsInState("Sleeping"));
    EXPECT_TRUE(p.Active("Canvas/psSleeping"));
    EXPECT_TRUE(p.Active("Canvas/ButtonNext"));
    EXPECT_FALSE(p.Active("Canvas/ButtonHome"));
    EXPECT_FLOAT_EQ(p.Find("Canvas/ProgressBar/Fill")->GetComponent<Image>()->fillAmount, 1);

    // Next: an interstitial, then the selection screen offers another minigame in that slot.
    ASSERT_TRUE(p.world.TapObject("Canvas/ButtonNext"));
    EXPECT_EQ(p.adverts->Count("ShowInterstitial"), 1);
    p.WaitForScene("SelectMinigame");
    p.world.RunFor(1);
    EXPECT_NE(GameData::activeMinigames[1], 2);
    EXPECT_EQ(GameData::minigamesQueye.back(), 2);
    // Nothing missing on the way: no receiver, marker, state or catalogue entry was reported.
    for (const std::string& line : p.world.LogLines()) {
        EXPECT_TRUE(line.rfind("Scene loaded: ", 0) == 0 || line == "Interstitial Closed") << line;
    }
}
