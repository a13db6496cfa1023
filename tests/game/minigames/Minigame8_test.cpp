// The lullaby records on the real "Minigame 8" scene: the music clock and the baby's stages,
// records changed and a key that is no record, the lamp in either order with the music time,
// the minigame without the sound service or with sound switched off, the rattle's replay of
// the completion, the instruments bouncing when tapped, the hand pointing at the lamp when it is
// all that is left, and leaving through Home or Next.

#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "game/mechanics/ItemAction.h"
#include "game/minigames/Minigame8.h"
#include "game/minigames/ProgressBar.h"
#include "game/platform/RecordingAdverts.h"
#include "game/platform/animation.h"
#include "game/platform/particles.h"
#include "game/platform/preferences.h"
#include "game/platform/ui.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"
#include "game/state/GameData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace {

struct LullabyOptions {
    bool sounds = true;
    bool soundOn = true;
};

constexpr float kMusicVolume = 0.5f;

// The scene file as shipped, with a sound service made here (the intro scene's job) holding
// the music loop and the service sources the scene plays.
struct Lullaby {
    testing_support::TestWorld world;
    std::shared_ptr<RecordingAdverts> adverts = std::make_shared<RecordingAdverts>();
    SoundManager* sounds = nullptr;
    SoundSource* music = nullptr;
    Minigame8* mg = nullptr;

    explicit Lullaby(LullabyOptions o = {}) {
        Runtime& r = world.rt();
        r.SetScreenSize(1920, 1080);
        Adverts::SetInstance(adverts);
        engine::AudioSystem::ClearPlayLog();
        engine::InstallSceneFiles(r);
        r.RegisterScene("SelectMinigame", [](Runtime& rt, const std::string&) {
            rt.CreateObject("Main Camera")->AddComponent<Camera>();
            return true;
        });
        if (o.sounds) {
            PreferenceStore::Instance().SetInt("SoundOn", o.soundOn ? 1 : 0);
            r.BeginBatch();
            SceneObject* service = r.CreateObject("SoundManager");
            r.MarkSurvivesLoads(service);
            sounds = service->AddComponent<SoundManager>();
            music = Source(service, "gameplayMusic", 4.0f);
            music->SetVolume(kMusicVolume);
            music->SetLoop(true);
            sounds->gameplayMusic = music;
            for (auto [field, name] :
                 std::vector<std::pair<Ref<SoundSource> SoundManager::*, const char*>>{
                     {&SoundManager::ButtonClick, "ButtonClick"},
                     {&SoundManager::ButtonClick2, "ButtonClick2"},
                     {&SoundManager::LightSwitch, "LightSwitch"},
                     {&SoundManager::RattleToy, "RattleToy"},
                     {&SoundManager::BabyCry, "BabyCry"},
                     {&SoundManager::BabyChew, "BabyChew"}}) {
                sounds->*field = Source(service, name, 0.2f);
            }
            r.EndBatch();
        }
        Load();
    }

    void Load() {
        EXPECT_TRUE(rt().LoadSceneNow("Minigame 8")) << ::testing::PrintToString(world.LogLines());
        world.RunFrames(1);
        mg = Find("Main Camera")->GetComponent<Minigame8>();
    }
    // Past the start sequence and the reveal's click block.
    void Settle() { world.RunFor(2.5f); }

    Runtime& rt() { return world.rt(); }
    SoundSource* Source(SceneObject* parent, const char* name, float seconds) {
        SceneObject* obj = rt().CreateObject(name, parent);
        auto* s = obj->AddComponent<SoundSource>();
        s->SetClip(engine::AudioClip::FromSamples(
            name, 1, 44100, std::vector<float>(size_t(44100 * seconds), 0.25f)));
        return s;
    }
    SceneObject* Find(const std::string& path) {
        SceneObject* o = rt().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool Active(const std::string& path) { return Find(path)->ActiveInHierarchy(); }
    bool RecordPlaying(int n) { return mg->RecordsSounds[size_t(n - 1)]->IsPlaying(); }
    int RecordsPlaying() {
        int n = 0;
        for (int i = 1; i <= Minigame8::kRecords; ++i) {
            n += RecordPlaying(i);
        }
        return n;
    }
    void Drop(const std::string& key) { rt().SendNamed(Find("Main Camera"), "PlayRecord", key); }
    // A tap on the lamp's switch, then its 0.4 s without reaction.
    void FlipLamp() {
        ASSERT_TRUE(world.TapObject("Canvas/Lamp/LampHandle"));
        world.RunFor(0.45f);
    }
    // Frames until the music clock reaches `t`.
    void RunClockTo(float t) {
        while (mg->recordPlayingTime < t) {
            world.RunFrames(1);
        }
    }
    bool Complete() const { return GameData::bCompletedMinigame; }
    Animator& Baby() { return *Find("Canvas/Baby")->GetComponent<Animator>(); }
    float Bar() { return mg->progressBar->Value; }
};

} // namespace

TEST(Minigame8, StartShowsTheRecordsWithTheGramophoneStill) {
    Lullaby room;
    Minigame8::CompletedActionNo = 1; // left over from an earlier visit
    room.Load();
    EXPECT_EQ(Minigame8::CompletedActionNo, 0);
    EXPECT_FALSE(room.Active("Canvas/ButtonNext"));
    room.Settle();
    EXPECT_TRUE(room.Find("Canvas/TopMenu")->GetComponent<Animator>()->IsInState("ShowMenu"));
    EXPECT_EQ(Tutorial::Instance()->phase, 0);
    EXPECT_GT(room.Baby().GetInteger("Crying"), 0);
    EXPECT_FALSE(room.Active("Canvas/Gramophone/Notes"));
    EXPECT_FALSE(room.Active("Canvas/Gramophone/Sparkles"));
    EXPECT_FALSE(room.Active("Canvas/psSleeping"));
    EXPECT_TRUE(room.Find("Canvas/Gramophone")->GetComponent<Animator>()->IsInState("Idle"));
    room.world.RunFor(20);
    EXPECT_EQ(room.mg->recordPlayingTime, 0); // no clock without a record
    EXPECT_EQ(room.Bar(), 0);
    EXPECT_TRUE(room.music->IsPlaying());
}

TEST(Minigame8, TheBabyWearsTheChosenBabysArtFromTheFirstFrame) {
    Lullaby room;
    for (int baby : {3, 1}) {
        GameData::babiesMG[0] = baby;
        room.Load(); // one frame: the start sequence has not reached its own SetBaby yet
        const std::string want = "baby/Baby" + std::to_string(baby) + "/";
        for (const char* layer : {"Canvas/Baby/Body", "Canvas/Baby/Head", "Canvas/Baby/Nose"}) {
            const Image* image = room.Find(layer)->GetComponent<Image>();
            ASSERT_TRUE(image && image->sprite) << layer;
            EXPECT_EQ(image->sprite->name.rfind(want, 0), 0u)
                << layer << ": " << image->sprite->name;
        }
    }
}

// One run of the music: the music fades out, the record plays, the gramophone starts once,
// the baby's stages move forward at 3 s and 8 s whatever record is on, the bar follows the
// clock directly, and at 15 s the baby sleeps, still waiting for the lamp.
TEST(Minigame8, MusicClockMovesTheBabyToSleep) {
    Lullaby room;
    room.Settle();
    Animator& gramophone = *room.Find("Canvas/Gramophone")->GetComponent<Animator>();

    room.Drop("M07_02");
    EXPECT_FALSE(Tutorial::Instance()->bActive);
    EXPECT_EQ(room.mg->PlayingRecordNo, 2);
    EXPECT_TRUE(room.RecordPlaying(2));
    EXPECT_TRUE(gramophone.IsInState("playMusic"));
    EXPECT_TRUE(room.Active("Canvas/Gramophone/Notes"));
    EXPECT_TRUE(room.Active("Canvas/Gramophone/Sparkles"));
    room.world.RunFor(0.5f);
    EXPECT_FLOAT_EQ(room.music->Volume(), 0);
    EXPECT_TRUE(room.Active("Canvas/Gramophone/Spinner")); // the clip swapped in the turning mat

    // (clock time, stage, the baby's state ("" while smiling), record to put on there or "")
    struct Step {
        float t;
        int phase;
        const char* state;
        const char* put;
    };
    for (Step s : {Step{0.1f, 1, "", ""}, Step{2.9f, 1, "", "M07_04"}, Step{3.1f, 2, "Sleepy", ""},
                   Step{7.9f, 2, "Sleepy", "M07_01"}, Step{8.1f, 3, "Sleepy2", ""},
                   Step{14.9f, 3, "Sleepy2", ""}}) {
        SCOPED_TRACE(s.t);
        room.RunClockTo(s.t);
        EXPECT_EQ(room.mg->phase, s.phase);
        if (*s.state) {
            EXPECT_TRUE(room.Baby().IsInState(s.state)) << room.Baby().CurrentStateName();
        } else {
            EXPECT_EQ(room.Baby().GetInteger("Crying"), 0); // the smile ended the crying
        }
        EXPECT_FLOAT_EQ(room.Bar(), room.mg->recordPlayingTime / 15);
        EXPECT_EQ(Minigame8::CompletedActionNo, 0);
        if (*s.put) {
            room.Drop(s.put);
            EXPECT_EQ(room.RecordsPlaying(), 1);
            EXPECT_TRUE(room.RecordPlaying(Minigame8::RecordNumber(s.put)));
            EXPECT_TRUE(gramophone.IsInState("playMusic"));
        }
    }
    room.RunClockTo(15);
    EXPECT_EQ(Minigame8::CompletedActionNo, 1);
    EXPECT_TRUE(room.Active("Canvas/psSleeping"));
    EXPECT_TRUE(room.Baby().IsInState("Sleeping"));
    EXPECT_FLOAT_EQ(room.Bar(), 1);
    EXPECT_FALSE(room.Complete()); // the lamp is still to be flipped
    room.world.RunFor(5);
    EXPECT_FLOAT_EQ(room.Bar(), 1);
    EXPECT_FALSE(room.Active("Canvas/ButtonNext"));
}

// A key that is no record fades the music and stops the record on, plays nothing and keeps
// the record number; the clock runs on.
TEST(Minigame8, KeyThatIsNoRecordOnlyStopsTheMusic) {
    Lullaby room;
    room.Settle();
    room.Drop("M05_01");
    room.world.RunFor(0.5f);
    EXPECT_FLOAT_EQ(room.music->Volume(), 0);
    EXPECT_EQ(room.mg->PlayingRecordNo, 0);
    EXPECT_EQ(room.mg->recordPlayingTime, 0);
    EXPECT_TRUE(room.Active("Canvas/Gramophone/Notes")); // the gramophone starts all the same

    room.Drop("M07_03");
    room.world.RunFor(1);
    room.Drop("M07_3");
    EXPECT_EQ(room.RecordsPlaying(), 0);
    EXPECT_EQ(room.mg->PlayingRecordNo, 3);
    float t = room.mg->recordPlayingTime;
    room.world.RunFor(1);
    EXPECT_GT(room.mg->recordPlayingTime, t);
}

// The lamp and the music time in either order; flipping the lamp back before the music time
// takes its part away again; once complete the switch no longer moves.
TEST(Minigame8, LampAndMusicInEitherOrder) {
    enum Order { LampFirst, LampAfter, LampBackAndForth };
    for (Order order : {LampFirst, LampAfter, LampBackAndForth}) {
        SCOPED_TRACE(order);
        Lullaby room;
        room.Settle();
        auto* lamp = room.Find("Canvas/Lamp/LampHandle")->GetComponent<ItemAction>();
        room.Drop("M07_05");
        if (order != LampAfter) {
            room.FlipLamp();
            EXPECT_TRUE(room.mg->bLamp);
            EXPECT_TRUE(room.Find("Canvas/Lamp")->GetComponent<Animator>()->IsInState("On"));
        }
        if (order == LampBackAndForth) {
            room.FlipLamp();
            EXPECT_FALSE(room.mg->bLamp);
        }
        room.RunClockTo(14.95f);
        EXPECT_FALSE(room.Complete());
        room.RunClockTo(15);
        EXPECT_EQ(room.Complete(), order == LampFirst);
        if (order != LampFirst) {
            room.world.RunFor(1);
            EXPECT_FALSE(room.Complete());
            room.FlipLamp();
            EXPECT_TRUE(room.Complete());
        }
        if (order == LampFirst) {
            EXPECT_FALSE(lamp->bEnabled);
        }
        room.world.RunFor(1.2f);
        EXPECT_TRUE(room.Active("Canvas/ButtonNext"));
        EXPECT_FALSE(room.Active("Canvas/ButtonHome"));
        // Once complete the switch stays where it is.
        ASSERT_TRUE(room.world.TapObject("Canvas/Lamp/LampHandle"));
        room.world.RunFor(0.5f);
        EXPECT_TRUE(room.mg->bLamp);
        EXPECT_TRUE(room.Find("Canvas/Lamp")->GetComponent<Animator>()->IsInState("On"));
    }
}

// With the music done and the lamp still off, the hand taps the lamp's switch, again and again
// until the switch is flipped; then it is gone.
TEST(Minigame8, HandPointsAtTheLampWhenItIsTheStepLeft) {
    Lullaby room;
    room.Settle();
    Tutorial* tutorial = Tutorial::Instance();
    ASSERT_NE(tutorial, nullptr);
    CanvasGroup* shown = tutorial->animTutorialHolder->GetComponent<CanvasGroup>();
    SceneObject* hand = tutorial->animTutorial->Object();
    SceneObject* handle = room.Find("Canvas/Lamp/LampHandle");
    room.Drop("M07_02");
    room.RunClockTo(14.9f);
    EXPECT_NE(tutorial->phase, Minigame8::kLampTutorialPhase);
    room.RunClockTo(15);
    ASSERT_FALSE(room.Complete());
    EXPECT_EQ(tutorial->phase, Minigame8::kLampTutorialPhase);
    // Shown at the switch within two seconds, and shown again after its pause.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        bool seen = false;
        for (int frame = 0; frame < 600 && !seen; ++frame) {
            room.world.RunFrames(1);
            seen = tutorial->bActive && shown->alpha > 0.9f;
        }
        ASSERT_TRUE(seen);
        // Beside the switch, pointing at it from its side.
        EXPECT_LT(Distance2D(hand->Position(), handle->Position()), 1.5f);
        room.world.RunFor(2.5f);
    }
    room.FlipLamp();
    EXPECT_TRUE(room.Complete());
    room.world.RunFor(5);
    EXPECT_FALSE(tutorial->bActive);
    EXPECT_LT(shown->alpha, 0.05f);
}

// Without the sound service, or with sound switched off, no record is heard, yet the clock,
// the bar and completion run as with music.
TEST(Minigame8, CompletesWithoutSound) {
    for (LullabyOptions o : {LullabyOptions{.sounds = false}, LullabyOptions{.soundOn = false}}) {
        SCOPED_TRACE(o.sounds ? "sound switched off" : "no sound service");
        Lullaby room(o);
        room.Settle();
        room.Drop("M07_02");
        EXPECT_EQ(room.mg->PlayingRecordNo, 2);
        EXPECT_EQ(room.RecordsPlaying(), 0);
        room.FlipLamp();
        room.RunClockTo(7.5f);
        EXPECT_FLOAT_EQ(room.Bar(), room.mg->recordPlayingTime / 15);
        EXPECT_EQ(room.mg->phase, 2);
        room.RunClockTo(15);
        EXPECT_TRUE(room.Complete());
        EXPECT_EQ(engine::AudioSystem::PlayCount("Record2"), 0);
        room.world.RunFor(1.2f);
        EXPECT_TRUE(room.Active("Canvas/ButtonNext"));
    }
}

// The instruments play from the start each time; the rattle also clears the music flag, so
// after completion the next clock step sets it again and the celebration plays once more.
TEST(Minigame8, RattleReplaysTheCompletion) {
    Lullaby room;
    room.Settle();
    room.Drop("M07_01");
    room.FlipLamp();
    room.RunClockTo(15.5f);
    ASSERT_TRUE(room.Complete());
    room.world.RunFor(1.5f);

    struct Press {
        const char* button;
        const char* clip;
        bool celebratesAgain;
    };
    for (Press p : {Press{"Canvas/ButtonChymes", "Chimes", false},
                    Press{"Canvas/ButtonTriangle", "Triangle", false},
                    Press{"Canvas/ButtonRattle", "RattleToy", true}}) {
        SCOPED_TRACE(p.button);
        GameData::bCompletedMinigame = false; // to see whether the celebration comes again
        int before = engine::AudioSystem::PlayCount(p.clip);
        ASSERT_TRUE(room.world.TapObject(p.button));
        EXPECT_EQ(engine::AudioSystem::PlayCount(p.clip), before + 1);
        ASSERT_TRUE(room.world.TapObject(p.button)); // again at once: restarted
        EXPECT_EQ(engine::AudioSystem::PlayCount(p.clip), before + 2);
        room.world.RunFrames(1);
        EXPECT_EQ(Minigame8::CompletedActionNo, 1);
        EXPECT_EQ(room.Complete(), p.celebratesAgain);
    }
    // Before any record the rattle only plays.
    Lullaby fresh;
    fresh.Settle();
    ASSERT_TRUE(fresh.world.TapObject("Canvas/ButtonRattle"));
    fresh.world.RunFor(1);
    EXPECT_EQ(Minigame8::CompletedActionNo, 0);
    EXPECT_FALSE(fresh.Complete());
}

// A tapped instrument bounces back to rest and is heard once: its own sound, not the service's
// rattle on top of the rattle.
TEST(Minigame8, TappedInstrumentsBounceAndSoundOnce) {
    Lullaby room;
    room.Settle();
    struct Instrument {
        const char* button;
        const char* clip;
    };
    for (Instrument i : {Instrument{"Canvas/ButtonRattle", "RattleToy"},
                         Instrument{"Canvas/ButtonChymes", "Chimes"},
                         Instrument{"Canvas/ButtonTriangle", "Triangle"}}) {
        SCOPED_TRACE(i.button);
        SceneObject* button = room.Find(i.button);
        const int before = engine::AudioSystem::PlayCount(i.clip);
        ASSERT_TRUE(room.world.TapObject(i.button));
        float squash = 0, tilt = 0;
        for (int frame = 0; frame < 40; ++frame) {
            room.world.RunFrames(1);
            squash = std::max(squash, std::fabs(button->LocalScale().y - 1));
            tilt = std::max(tilt, std::fabs(button->LocalRotation()));
        }
        EXPECT_EQ(engine::AudioSystem::PlayCount(i.clip), before + 1);
        EXPECT_GT(squash, 0.08f);
        EXPECT_GT(tilt, 3.0f);
        EXPECT_FLOAT_EQ(button->LocalScale().y, 1);
        EXPECT_FLOAT_EQ(button->LocalRotation(), 0);
    }
}

// Leaving stops the record, the gramophone's and the sleeping particles, brings the music
// back, and stops the music clock: Home pressed just before the music time, with the lamp
// flipped, must not complete the minigame during the cover. Home keeps the flag, Next clears
// it; coming back starts from nothing.
TEST(Minigame8, LeavingStopsTheRecordTheClockAndBringsTheMusicBack) {
    struct Case {
        const char* button;
        bool lamp;
        float at;
        int flag;
        bool completed;
    };
    for (Case c : {Case{"Canvas/ButtonHome", false, 15.2f, 1, false},
                   Case{"Canvas/ButtonHome", true, 14.5f, 0, false},
                   Case{"Canvas/ButtonNext", true, 16.5f, 0, true}}) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.at));
        Lullaby room;
        room.Settle();
        room.Drop("M07_04");
        if (c.lamp) {
            room.FlipLamp();
        }
        room.RunClockTo(c.at);
        if (c.completed) {
            room.world.RunFor(0.1f); // Next shows a second after completion
        }
        auto* notes = room.Find("Canvas/Gramophone/Notes")->GetComponent<ParticleSystem>();
        auto* sparkles = room.Find("Canvas/Gramophone/Sparkles")->GetComponent<ParticleSystem>();
        auto* sleeping = room.Find("Canvas/psSleeping")->GetComponent<ParticleSystem>();
        ASSERT_TRUE(room.world.TapObject(c.button));
        EXPECT_FALSE(notes->EmissionEnabled());
        EXPECT_FALSE(sparkles->EmissionEnabled());
        EXPECT_FALSE(sleeping->EmissionEnabled());
        EXPECT_EQ(room.RecordsPlaying(), 0);
        room.world.RunFor(0.5f);
        EXPECT_FLOAT_EQ(room.music->Volume(), kMusicVolume);
        EXPECT_EQ(room.adverts->Count("ShowInterstitial"), 1);
        room.world.RunFor(2.5f);
        ASSERT_EQ(room.rt().SceneName(), "SelectMinigame");
        EXPECT_EQ(Minigame8::CompletedActionNo, c.flag);
        EXPECT_EQ(GameData::bCompletedMinigame, c.completed);

        room.Load();
        room.Settle();
        EXPECT_EQ(Minigame8::CompletedActionNo, 0);
        EXPECT_EQ(room.mg->recordPlayingTime, 0);
        EXPECT_EQ(room.Bar(), 0);
        EXPECT_EQ(room.mg->PlayingRecordNo, 0);
    }
}
