#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

#include <cstdint>

namespace engine {

// A sound on a scene object: a clip with volume, pitch, mute and loop, played through the
// shared mixer.
//
// Whether it plays is tracked on the game clock (unscaled frame time, times the pitch), not
// read back from the audio device: tests and headless runs have no device, and game logic that
// waits for a sound to end must behave the same with and without one. A delayed play counts
// as playing from the call; a looping play lasts until stopped; a muted one keeps its place.
// Disabling the source, deactivating its object or destroying it stops it.
class SoundSource : public Component {
public:
    static void Describe(TypeInfo<SoundSource>& t);

    const AudioClipPtr& Clip() const { return clip_; }
    // Changing the clip stops the current play.
    void SetClip(AudioClipPtr clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume); // 0..1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch); // 0..4
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Plays from the start (restarting a play in progress). Nothing without a clip.
    void Play();
    void PlayDelayed(float seconds);
    // The delay in samples at AudioClip::kSampleRate.
    void PlayDelayedSamples(int64_t samples);
    void Stop();
    void Pause();
    void UnPause();

    bool IsPlaying() const;
    bool IsPaused() const { return paused_ && phase_ != Phase::Stopped; }
    // Seconds into the clip (0 while a delay runs).
    double PlaybackTime() const { return position_; }
    // The mixer voice of the current play (0 when none).
    Mixer::VoiceId Voice() const { return voice_; }

    void OnAttach() override;
    void OnDetach() override;
    void OnEnabledChanged() override;

    // The audio system, once per frame, before the frame's behaviours.
    void Advance(double dt, uint64_t frame);
    void SyncActive();

private:
    enum class Phase : uint8_t { Stopped, Waiting, Playing };
    void Start(double delaySeconds, int64_t delaySamples);
    void EndVoice(bool release);
    Mixer& GetMixer() const;
    void Register();

    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = false; // off unless the scene asks: effects wait for their cue

    Phase phase_ = Phase::Stopped;
    bool paused_ = false;
    bool wasActive_ = false;
    bool registered_ = false;
    bool warnedInactive_ = false;
    double delayLeft_ = 0;
    double position_ = 0;
    uint64_t startFrame_ = 0;
    Mixer::VoiceId voice_ = 0;
};

} // namespace engine
