#include "game/services/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace game;
using testing_support::TestWorld;

namespace {

// A service object with the music and three effects as direct children, as the intro scene
// holds it.
struct SoundFixture {
    TestWorld world;
    SceneObject* root = nullptr;
    SoundManager* service = nullptr;

    SoundSource* AddSource(const char* name, float seconds, bool loop, float volume = 1) {
        SceneObject* o = world.rt().CreateObject(name, root);
        auto* s = o->AddComponent<SoundSource>();
        s->SetClip(engine::AudioClip::FromSamples(
            name, 1, 44100, std::vector<float>(size_t(44100 * seconds), 0.25f)));
        s->SetLoop(loop);
        s->SetPlayOnAwake(false);
        s->SetVolume(volume);
        return s;
    }

    // Builds the service; `start` runs its scene start.
    void Build(bool start = true) {
        world.rt().BeginBatch();
        root = world.rt().CreateObject("SoundManager");
        service = root->AddComponent<SoundManager>();
        service->gameplayMusic = AddSource("gameplayMusic", 20, true, 0.6f);
        service->ButtonClick = AddSource("ButtonClick", 0.2f, false);
        service->BabyCry = AddSource("BabyCry", 1.5f, false);
        service->Blender = AddSource("Blender", 2, true);
        world.rt().EndBatch();
        if (start) {
            world.RunFrames(1);
        }
    }
    SoundSource& Music() { return *service->gameplayMusic; }
    SoundSource& Cry() { return *service->BabyCry; }
};

TEST(SoundManager, FirstRunStoresSoundOnPlaysMusicAndKeepsOneService) {
    SoundFixture f;
    f.Build();
    auto& prefs = engine::PreferenceStore::Instance();
    EXPECT_EQ(prefs.GetInt("SoundOn", -1), 1);
    EXPECT_FALSE(prefs.HasKey("MusicOn"));
    EXPECT_TRUE(f.Music().IsPlaying());
    EXPECT_FLOAT_EQ(f.service->OriginalMusicVolume, 0.6f);
    EXPECT_TRUE(f.world.rt().keepScreenAwake);
    EXPECT_EQ(SoundManager::Instance(), f.service);

    // The scene that holds the service loaded again: its copy removes itself, one music loop.
    f.world.rt().BeginBatch();
    Ref<SceneObject> copy = f.world.rt().CreateObject("SoundManager");
    copy->AddComponent<SoundManager>();
    f.world.rt().EndBatch();
    f.world.RunFrames(2);
    EXPECT_FALSE(copy);
    EXPECT_EQ(engine::FindComponents<SoundManager>(f.world.rt()).size(), 1u);
    EXPECT_EQ(SoundManager::Instance(), f.service);
}

TEST(SoundManager, SwitchesAreRespectedByEveryPlay) {
    SoundFixture f;
    f.Build();
    SoundManager& s = *f.service;

    // Sound off: plays are silent, a stop-and-play still stops.
    s.Play_Sound(&f.Cry());
    ASSERT_TRUE(f.Cry().IsPlaying());
    s.SetSound(false);
    EXPECT_TRUE(f.Cry().Mute());
    EXPECT_TRUE(f.Music().Mute()) << "the music is a direct child and is muted too";
    s.StopAndPlay_Sound(&f.Cry());
    EXPECT_FALSE(f.Cry().IsPlaying());
    s.Play_ButtonClick();
    s.Play_Sound(&f.Cry());
    EXPECT_FALSE(s.ButtonClick->IsPlaying());
    EXPECT_FALSE(f.Cry().IsPlaying());

    // Off at the call: a delayed play never happens, even if sound comes back during the wait.
    s.Play_Sound(&f.Cry(), 0.5f);
    s.SetSound(true);
    f.world.RunFor(1);
    EXPECT_FALSE(f.Cry().IsPlaying());

    // On at the call and switched off during the wait: cancelled.
    s.Play_Sound(&f.Cry(), 0.5f);
    f.world.RunFor(0.2f);
    SoundManager::soundOn = 0;
    f.world.RunFor(0.5f);
    EXPECT_FALSE(f.Cry().IsPlaying());
    SoundManager::soundOn = 1;

    // A playing sound is left alone by Play_Sound and restarted by StopAndPlay_Sound.
    s.Play_Sound(&f.Cry());
    f.world.RunFor(1);
    s.Play_Sound(&f.Cry());
    EXPECT_GT(f.Cry().PlaybackTime(), 0.9);
    s.StopAndPlay_Sound(&f.Cry());
    EXPECT_LT(f.Cry().PlaybackTime(), 0.1);
}

TEST(SoundManager, MusicFadesOutAndComesBackWhenSwitchedOnDuringTheFade) {
    SoundFixture f;
    f.Build();
    SoundManager& s = *f.service;
    f.Music().SetVolume(0.2f); // lowered by a volume change before the fade
    s.Stop_Music();
    f.world.RunFrames(12);
    EXPECT_FALSE(f.Music().IsPlaying());
    EXPECT_FLOAT_EQ(f.Music().Volume(), 0.6f) << "the music always restores to its own volume";

    // Off, and on again two frames into the fade: the fade must not silence it.
    s.Play_Music();
    ASSERT_TRUE(f.Music().IsPlaying());
    s.Stop_Music();
    SoundManager::musicOn = 0;
    f.world.RunFrames(2);
    SoundManager::musicOn = 1;
    s.Play_Music();
    f.world.RunFor(1);
    EXPECT_TRUE(f.Music().IsPlaying());
    EXPECT_FLOAT_EQ(f.Music().Volume(), 0.6f);

    // With the music switch off, neither a fade nor a volume change touches the music.
    SoundManager::musicOn = 0;
    s.Stop_Music();
    s.ChangeSoundVolume(&f.Music(), 0.3f, 0);
    f.world.RunFor(0.5f);
    EXPECT_TRUE(f.Music().IsPlaying());
    EXPECT_FLOAT_EQ(f.Music().Volume(), 0.6f);
}

TEST(SoundManager, VolumeChangeEasesToItsTargetInAboutItsTime) {
    SoundFixture f;
    f.Build();
    f.service->ChangeSoundVolume(&f.Music(), 0.3f, 0.1f);
    f.world.RunFor(0.1f);
    float early = f.Music().Volume();
    EXPECT_LT(early, 0.6f);
    EXPECT_GT(early, 0.1f);
    f.world.RunFor(0.3f);
    EXPECT_NEAR(f.Music().Volume(), 0.1f, 1e-4);
}

TEST(SoundManager, LeavingASceneStopsItsSoundsAndTheirPendingRestarts) {
    SoundFixture f;
    f.Build();
    SoundManager& s = *f.service;
    s.StopActiveSoundsOnExitAndClearList(); // empty list: nothing happens
    s.Play_Sound(f.service->Blender.Get());
    s.listStopSoundOnExit.push_back(f.service->Blender);
    s.listStopSoundOnExit.push_back(f.service->Blender);
    s.Play_Sound(&f.Cry());
    s.listStopSoundOnExit.push_back(f.service->BabyCry);
    s.StopAndPlay_Sound(&f.Cry(), 0.1f); // the cry's restart, still pending
    s.StopActiveSoundsOnExitAndClearList();
    EXPECT_TRUE(s.listStopSoundOnExit.empty());
    EXPECT_FALSE(s.Blender->IsPlaying());
    EXPECT_FALSE(f.Cry().IsPlaying());
    f.world.RunFor(0.5f);
    EXPECT_FALSE(f.Cry().IsPlaying()) << "a restart must not land on the next screen";
}

TEST(SoundManager, StoredSwitchesAreReadAtStart) {
    SoundFixture f;
    auto& prefs = engine::PreferenceStore::Instance();
    prefs.SetInt("SoundOn", 0);
    prefs.SetInt("MusicOn", 0);
    f.Build();
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(SoundManager::musicOn, 0);
    EXPECT_TRUE(f.Cry().Mute());
    EXPECT_FALSE(f.Music().IsPlaying());
}

} // namespace
