// Lullaby records played through the real scene files with the pointer only: from the
// selection screen into "Minigame 8", a record onto the gramophone, a second one in its place,
// the instruments, the lamp switch, 15 s of music, Next, and the rotation on return.

#include "engine/assets/SceneLoader.h"
#include "game/minigames/Minigame8.h"
#include "game/platform/adverts.h"
#include "game/platform/scene.h"
#include "game/platform/sound.h"
#include "game/platform/ui.h"
#include "game/services/SoundManager.h"
#include "game/state/GameData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace game;

namespace {

constexpr int kLullaby = 7; // the minigame index of "Minigame 8"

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
    engine::SpritePtr IconOf(const std::string& record) {
        return Find("Canvas/TopMenu/Scroll/Content/" + record + "/Icon")
            ->GetComponent<Image>()
            ->sprite;
    }
    bool Playing(const std::string& source) {
        return Find(source)->GetComponent<SoundSource>()->IsPlaying();
    }
};

} // namespace

TEST(Minigame8Scene, PlayedThroughWithThePointer) {
    Play p;
    // Offer the lullaby in the middle slot.
    auto& offered = GameData::activeMinigames;
    if (offered[1] != kLullaby) {
        auto queued =
            std::find(GameData::minigamesQueye.begin(), GameData::minigamesQueye.end(), kLullaby);
        auto inSlot = std::find(offered.begin(), offered.end(), kLullaby);
        if (queued != GameData::minigamesQueye.end()) {
            *queued = offered[1];
        } else {
            *inSlot = offered[1];
        }
        offered[1] = kLullaby;
    }
    ASSERT_TRUE(p.rt().LoadSceneNow("SelectMinigame"));
    p.world.RunFor(2.5f);
    p.world.backend().Tap({960, 440});
    p.WaitForScene("Minigame 8");
    p.world.RunFor(2.5f);
    EXPECT_EQ(p.adverts->Count("ShowBanner"), 1);
    EXPECT_FALSE(p.Active("Canvas/ButtonNext"));
    SoundSource* music = SoundManager::Instance()->gameplayMusic.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());

    // A record let go far from the gramophone comes back to its button.
    const Vec3 gramophone = p.Find("Canvas/Gramophone/Spinner/RecordPlace")->Position();
    engine::SpritePtr third = p.IconOf("M07_03");
    p.Carry("Canvas/TopMenu/Scroll/Content/M07_03", {-4, -1, 0});
    p.world.RunFor(1);
    EXPECT_EQ(p.IconOf("M07_03"), third);
    EXPECT_EQ(Minigame8::CompletedActionNo, 0);
    EXPECT_FALSE(p.Active("Canvas/Gramophone/Notes"));

    // On the gramophone it plays, the music steps aside and the button shows the empty sleeve.
    p.Carry("Canvas/TopMenu/Scroll/Content/M07_03", gramophone);
    p.world.RunFor(0.8f);
    EXPECT_TRUE(p.Playing("Records/Record3"));
    EXPECT_FLOAT_EQ(music->Volume(), 0);
    EXPECT_TRUE(p.Active("Canvas/Gramophone/Notes"));
    EXPECT_NE(p.IconOf("M07_03"), third);
    ASSERT_EQ(p.Find("Canvas/Gramophone/Spinner/RecordPlace")->ChildCount(), 1u);
    float turned = p.Find("Canvas/Gramophone/Spinner")->LocalRotation();
    p.world.RunFor(0.5f);
    EXPECT_NE(p.Find("Canvas/Gramophone/Spinner")->LocalRotation(), turned); // it turns

    // Another record takes its place; the first button gets its record back.
    p.Carry("Canvas/TopMenu/Scroll/Content/M07_05", gramophone);
    p.world.RunFor(0.8f);
    EXPECT_TRUE(p.Playing("Records/Record5"));
    EXPECT_FALSE(p.Playing("Records/Record3"));
    EXPECT_EQ(p.IconOf("M07_03"), third);
    size_t onPlatter = 0;
    for (SceneObject* c : p.Find("Canvas/Gramophone/Spinner/RecordPlace")->Children()) {
        onPlatter += !c->IsDestroyed();
    }
    EXPECT_EQ(onPlatter, 1u);

    // The instruments, and the lamp while the music runs.
    for (const char* button :
         {"Canvas/ButtonRattle", "Canvas/ButtonChymes", "Canvas/ButtonTriangle"}) {
        ASSERT_TRUE(p.world.TapObject(button)) << button;
        p.world.RunFor(0.3f);
    }
    ASSERT_TRUE(p.world.TapObject("Canvas/Lamp/LampHandle"));
    p.world.RunFor(1);
    EXPECT_FALSE(GameData::bCompletedMinigame);

    // The baby falls asleep at 15 s of music, and with the lamp flipped that completes it.
    for (double end = p.rt().Time() + 16; !GameData::bCompletedMinigame && p.rt().Time() < end;) {
        p.world.RunFrames(1);
    }
    ASSERT_TRUE(GameData::bCompletedMinigame);
    EXPECT_TRUE(p.Active("Canvas/psSleeping"));
    p.world.RunFor(1.2f);
    EXPECT_TRUE(p.Active("Canvas/ButtonNext"));
    EXPECT_FALSE(p.Active("Canvas/ButtonHome"));
    EXPECT_FLOAT_EQ(p.Find("Canvas/ProgressBar/Fill")->GetComponent<Image>()->fillAmount, 1);

    // Next: the record stops, the music comes back, an interstitial, then the selection screen
    // offers another minigame in that slot.
    ASSERT_TRUE(p.world.TapObject("Canvas/ButtonNext"));
    EXPECT_EQ(p.adverts->Count("ShowInterstitial"), 1);
    EXPECT_FALSE(p.Playing("Records/Record5"));
    p.world.RunFor(0.5f);
    EXPECT_FLOAT_EQ(music->Volume(), SoundManager::Instance()->OriginalMusicVolume);
    p.WaitForScene("SelectMinigame");
    p.world.RunFor(1);
    EXPECT_NE(GameData::activeMinigames[1], kLullaby);
    EXPECT_EQ(GameData::minigamesQueye.back(), kLullaby);
    // Nothing missing on the way: no receiver, marker, state or catalogue entry was reported.
    for (const std::string& line : p.world.LogLines()) {
        EXPECT_TRUE(line.rfind("Scene loaded: ", 0) == 0 || line == "Interstitial Closed") << line;
    }
}
