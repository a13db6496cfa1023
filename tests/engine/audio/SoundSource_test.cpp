#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using testing_support::TestWorld;

namespace {

// Half a second of a constant level, so the mixer's output shows a voice's gain directly.
AudioClipPtr HalfSecond(const std::string& name = "tone") {
    return AudioClip::FromSamples(name, 1, AudioClip::kSampleRate,
                                  std::vector<float>(AudioClip::kSampleRate / 2, 0.5f));
}

SoundSource* MakeSource(Runtime& rt, const std::string& name, AudioClipPtr clip,
                        SceneObject* parent = nullptr, bool playOnAwake = false) {
    SceneObject* o = rt.CreateObject(name, parent);
    rt.BeginBatch();
    auto* s = o->AddComponent<SoundSource>();
    s->SetClip(std::move(clip));
    s->SetPlayOnAwake(playOnAwake);
    rt.EndBatch();
    return s;
}

// What the shared mixer sounds like now: the last left sample of a short render, long enough
// for any volume glide to settle.
float Level(int frames = 512) {
    std::vector<float> out(static_cast<size_t>(2 * frames));
    Mixer::Shared().Render(out.data(), frames);
    return out[out.size() - 2];
}

// Plays a source from the input stage of a frame, as pointer routing does for a button.
class InputStagePlayer : public RuntimeSystem {
public:
    explicit InputStagePlayer(Runtime& rt) : rt_(rt) {}
    void OnInputStage() override {
        if (source && rt_.FrameCount() == playAtFrame) {
            source->Play();
        }
    }
    SoundSource* source = nullptr;
    uint64_t playAtFrame = 0;

private:
    Runtime& rt_;
};

} // namespace

TEST(SoundSource, IsPlayingFollowsTheGameClock) {
    // Frames of 1/60 s: a half-second clip is over on the 30th frame after the call.
    struct Case {
        const char* what;
        float pitch;
        bool loop;
        float delay;
        int endFrame; // first frame at which it no longer plays; 0: never
    };
    const std::vector<Case> cases = {
        {"plain", 1, false, 0, 30},
        {"double pitch", 2, false, 0, 15},
        {"half pitch", 0.5f, false, 0, 60},
        {"delayed", 1, false, 0.25f, 45},
        {"delayed, fast", 2, false, 0.5f, 45},
        {"loop", 1, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        SoundSource* s = MakeSource(w.rt(), "Sfx", HalfSecond());
        s->SetPitch(c.pitch);
        s->SetLoop(c.loop);
        if (c.delay > 0) {
            s->PlayDelayed(c.delay);
        } else {
            s->Play();
        }
        EXPECT_TRUE(s->IsPlaying()); // from the call, delay or not
        const int last = c.endFrame ? c.endFrame : 600;
        w.RunFrames(last - 1);
        EXPECT_TRUE(s->IsPlaying());
        w.RunFrames(1);
        EXPECT_EQ(s->IsPlaying(), c.endFrame == 0);
        if (c.endFrame) {
            EXPECT_EQ(s->Voice(), 0u);
        }
    }

    // Changing the pitch halfway changes the rest: 0.25 s done, 0.25 s left at half speed.
    TestWorld w;
    SoundSource* s = MakeSource(w.rt(), "Sfx", HalfSecond());
    s->Play();
    w.RunFrames(15);
    s->SetPitch(0.5f);
    w.RunFrames(29);
    EXPECT_TRUE(s->IsPlaying());
    w.RunFrames(1);
    EXPECT_FALSE(s->IsPlaying());

    // Playing again restarts.
    s->SetPitch(1);
    s->Play();
    w.RunFrames(20);
    s->Play();
    w.RunFrames(29);
    EXPECT_TRUE(s->IsPlaying());
    w.RunFrames(1);
    EXPECT_FALSE(s->IsPlaying());

    // A play started within a frame, before the audio system's turn, counts from the next.
    TestWorld w2;
    auto& player = w2.rt().System<InputStagePlayer>(); // runs before the audio system
    player.source = MakeSource(w2.rt(), "Click", HalfSecond());
    player.playAtFrame = w2.rt().FrameCount() + 1;
    w2.RunFrames(30);
    EXPECT_TRUE(player.source->IsPlaying());
    w2.RunFrames(1);
    EXPECT_FALSE(player.source->IsPlaying());
}

TEST(SoundSource, SettersReachThePlayingVoiceAtOnce) {
    TestWorld w;
    SoundSource* s = MakeSource(w.rt(), "Music", HalfSecond());
    s->SetLoop(true);
    s->Play();
    Level(4096); // let whatever an earlier run left fade away
    EXPECT_FLOAT_EQ(Level(), 0.5f);
    s->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(Level(), 0.2f);
    s->SetMute(true);
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    EXPECT_TRUE(s->IsPlaying()); // muted, still playing
    s->SetMute(false);
    EXPECT_FLOAT_EQ(Level(), 0.2f);

    // The game-wide switch silences the mix and leaves the game's view alone.
    AudioSystem::SetGlobalMute(true);
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    EXPECT_TRUE(s->IsPlaying());
    AudioSystem::SetGlobalMute(false);
    EXPECT_FLOAT_EQ(Level(), 0.2f);

    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FLOAT_EQ(Level(), 0.0f);
}

TEST(SoundSource, DelayedPlaysWaitInTheMixerToo) {
    TestWorld w;
    SoundSource* s = MakeSource(w.rt(), "Buzz", HalfSecond());
    Level(4096);
    s->PlayDelayed(0.1f);
    EXPECT_FLOAT_EQ(Level(4400), 0.0f); // just under 0.1 s of samples
    EXPECT_FLOAT_EQ(Level(100), 0.5f);
    s->Stop();

    // A delay given in samples, as a buzz with a random start uses it.
    s->PlayDelayedSamples(44100);
    w.RunFrames(89);
    EXPECT_TRUE(s->IsPlaying());
    w.RunFrames(1);
    EXPECT_FALSE(s->IsPlaying());
    ASSERT_EQ(AudioSystem::PlayLog().size(), 2u);
    EXPECT_FLOAT_EQ(AudioSystem::PlayLog()[1].delay, 1.0f);
}

TEST(SoundSource, PauseHoldsThePlace) {
    TestWorld w;
    SoundSource* s = MakeSource(w.rt(), "Sfx", HalfSecond());
    s->Play();
    w.RunFrames(10);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    w.RunFrames(100);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    w.RunFrames(19);
    EXPECT_TRUE(s->IsPlaying());
    w.RunFrames(1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST(SoundSource, DeactivatingDisablingOrDestroyingStops) {
    TestWorld w;
    Runtime& rt = w.rt();
    SoundSource* a = MakeSource(rt, "A", HalfSecond());
    SoundSource* b = MakeSource(rt, "B", HalfSecond());
    SoundSource* c = MakeSource(rt, "C", HalfSecond());
    for (auto* s : {a, b, c}) {
        s->SetLoop(true);
        s->Play();
    }
    const Mixer::VoiceId voiceC = c->Voice();
    w.RunFrames(2);

    a->Object()->SetActive(false);
    EXPECT_FALSE(a->IsPlaying());
    b->SetEnabled(false);
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_EQ(b->Voice(), 0u);
    rt.Destroy(c->Object());
    w.RunFrames(1);
    EXPECT_EQ(a->Voice(), 0u);
    EXPECT_FALSE(Mixer::Shared().IsActive(voiceC));
    EXPECT_EQ(rt.System<AudioSystem>().SourceCount(), 2u);

    // Coming back does not resume a play; a play-on-awake source starts over.
    a->Object()->SetActive(true);
    w.RunFrames(1);
    EXPECT_FALSE(a->IsPlaying());
    a->SetPlayOnAwake(true);
    a->Object()->SetActive(false);
    w.RunFrames(1);
    a->Object()->SetActive(true);
    w.RunFrames(1);
    EXPECT_TRUE(a->IsPlaying());
}

TEST(SoundSource, SceneLoadStopsTheSceneButNotWhatSurvives) {
    TestWorld w;
    Runtime& rt = w.rt();
    SoundSource* kept = nullptr;
    SoundSource* local = nullptr;
    Mixer::VoiceId localVoice = 0;
    rt.RegisterScene("One", [&](Runtime& r, const std::string&) {
        SceneObject* service = r.CreateObject("SoundManager");
        kept = MakeSource(r, "gameplayMusic", HalfSecond("music"), service, true);
        kept->SetLoop(true);
        r.MarkSurvivesLoads(service);
        local = MakeSource(r, "Cry", HalfSecond("cry"), nullptr, true);
        return true;
    });
    rt.RegisterScene("Two", [](Runtime&, const std::string&) { return true; });
    ASSERT_TRUE(rt.LoadSceneNow("One"));
    // Play on awake happened once the scene was built, with the object paths recorded.
    ASSERT_EQ(AudioSystem::PlayLog().size(), 2u);
    EXPECT_EQ(AudioSystem::PlayLog()[0].object, "SoundManager/gameplayMusic");
    EXPECT_TRUE(AudioSystem::PlayLog()[0].loop);
    EXPECT_EQ(AudioSystem::PlayLog()[1].object, "Cry");
    localVoice = local->Voice();
    EXPECT_TRUE(Mixer::Shared().IsActive(localVoice));
    w.RunFrames(3);
    Ref<SoundSource> keptRef(kept);
    ASSERT_TRUE(rt.LoadSceneNow("Two"));
    EXPECT_FALSE(Mixer::Shared().IsActive(localVoice));
    ASSERT_TRUE(keptRef);
    EXPECT_TRUE(keptRef->IsPlaying());
    w.RunFrames(120);
    EXPECT_TRUE(keptRef->IsPlaying());
}

TEST(SoundSource, RecordsEveryPlay) {
    TestWorld w;
    Runtime& rt = w.rt();
    SceneObject* parent = rt.CreateObject("SoundManager");
    SoundSource* s = MakeSource(rt, "Bubble", HalfSecond("bubble"), parent);
    w.RunFrames(60);
    s->SetPitch(1.5f);
    s->SetVolume(0.7f);
    s->PlayDelayed(0.2f);
    s->SetMute(true);
    s->Play();
    ASSERT_EQ(AudioSystem::PlayLog().size(), 2u);
    const SoundPlay& p = AudioSystem::PlayLog()[0];
    EXPECT_EQ(p.object, "SoundManager/Bubble");
    EXPECT_EQ(p.clip, "bubble");
    EXPECT_NEAR(p.time, 1.0, 1e-4);
    EXPECT_FLOAT_EQ(p.delay, 0.2f);
    EXPECT_FLOAT_EQ(p.volume, 0.7f);
    EXPECT_FLOAT_EQ(p.pitch, 1.5f);
    EXPECT_FALSE(p.mute);
    EXPECT_TRUE(AudioSystem::PlayLog()[1].mute);
    EXPECT_EQ(AudioSystem::PlayCount("bubble"), 2);

    // No clip: nothing to play, nothing recorded. An inactive source says so once.
    SoundSource* silent = MakeSource(rt, "Empty", nullptr);
    silent->Play();
    parent->SetActive(false);
    s->Play();
    s->Play();
    EXPECT_EQ(AudioSystem::PlayLog().size(), 2u);
    EXPECT_EQ(w.LogCount("Cannot play a disabled sound source: SoundManager/Bubble"), 1);

    AudioSystem::ClearPlayLog();
    EXPECT_TRUE(AudioSystem::PlayLog().empty());
}

TEST(SoundSource, CopiesOfATemplatePlayOnTheirOwn) {
    TestWorld w;
    Runtime& rt = w.rt();
    SoundSource* tmpl = MakeSource(rt, "Mosquito", HalfSecond("buzz"), nullptr, true);
    tmpl->Stop();
    tmpl->SetVolume(0.3f);
    tmpl->Object()->SetActive(false);
    SceneObject* copy = rt.Instantiate(tmpl->Object());
    auto* cs = copy->GetComponent<SoundSource>();
    ASSERT_NE(cs, nullptr);
    EXPECT_FLOAT_EQ(cs->Volume(), 0.3f);
    EXPECT_FALSE(cs->IsPlaying());
    copy->SetActive(true);
    w.RunFrames(1);
    EXPECT_TRUE(cs->IsPlaying()); // play on awake, on activation
    EXPECT_FALSE(tmpl->IsPlaying());
    EXPECT_NE(cs->Voice(), 0u);
}
