// Lullaby records played through the real scene files with the pointer only: from the
// selection screen into "Minigame 8", a record onto the gramophone, a second one in its place,
// the instruments, the lamp switch, 15 s of music, Next, and the rotation on return.

#include "game/minigames/Minigame8.h"
#include "game/platform/sound.h"
#include "game/platform/ui.h"
#include "game/services/SoundManager.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;
using e2e::Playthrough;

namespace {

constexpr int kLullaby = 7; // the minigame index of "Minigame 8"

struct Play : Playthrough {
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
    // The lullaby offered in the middle slot.
    ASSERT_NO_FATAL_FAILURE(p.ChooseInMiddleSlot(kLullaby, "Minigame 8"));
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
    ASSERT_TRUE(p.WaitForScene("SelectMinigame"));
    p.world.RunFor(1);
    EXPECT_NE(GameData::activeMinigames[1], kLullaby);
    EXPECT_EQ(GameData::minigamesQueye.back(), kLullaby);
    p.ExpectQuietLog();
}
