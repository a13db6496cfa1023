/*
 * Runs each play on two tracks: a phase and position advanced by the game clock, and a mixer voice
 * that makes the sound. The Play methods go through Start, which resets the first track and opens
 * the second. After that the setters forward changes to the voice while `voice_` is non-zero, and
 * nothing is read back from the mixer. Each frame the audio system calls SyncActive, then Advance,
 * which decides when a play has ended.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame times are floats summed in doubles; a clip ends when the sum is within this of its
// length, so 30 frames of 1/60 s finish a 0.5 s clip on the 30th frame.
constexpr double kEndEpsilon = 1e-6;

float ClampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
// The same limits as in the mixer, so Advance and the voice run through the clip at the same rate.
float ClampPitch(float p) {
    return std::isfinite(p) ? std::clamp(p, 0.0f, 4.0f) : 1.0f;
}
} // namespace

void SoundSource::Describe(TypeInfo<SoundSource>& t) {
    t.Field("clip", &SoundSource::clip_);
    t.Field("volume", &SoundSource::volume_);
    t.Field("pitch", &SoundSource::pitch_);
    t.Field("mute", &SoundSource::mute_);
    t.Field("loop", &SoundSource::loop_);
    t.Field("playOnAwake", &SoundSource::playOnAwake_);
    t.Method("Play", &SoundSource::Play);
    t.Method("PlayDelayed", &SoundSource::PlayDelayed);
    t.Method("Stop", &SoundSource::Stop);
    t.Method("Pause", &SoundSource::Pause);
    t.Method("UnPause", &SoundSource::UnPause);
}

Mixer& SoundSource::GetMixer() const {
    return Mixer::Shared();
}

void SoundSource::Register() {
    // Start calls this for every play as well as OnAttach, so the flag keeps it to one Add per
    // attachment.
    if (!registered_ && Object()) {
        World().System<AudioSystem>().Add(this);
        registered_ = true;
    }
}

void SoundSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) {
        return;
    }
    // Must come before the swap: the position and the voice belong to the old clip.
    Stop();
    clip_ = std::move(clip);
}

void SoundSource::SetVolume(float volume) {
    volume_ = ClampVolume(volume);
    if (voice_) {
        GetMixer().SetVolume(voice_, volume_);
    }
}

void SoundSource::SetPitch(float pitch) {
    pitch_ = ClampPitch(pitch);
    if (voice_) {
        GetMixer().SetPitch(voice_, pitch_);
    }
}

void SoundSource::SetMute(bool mute) {
    mute_ = mute;
    if (voice_) {
        GetMixer().SetMute(voice_, mute_);
    }
}

void SoundSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_) {
        GetMixer().SetLoop(voice_, loop_);
    }
}

void SoundSource::Play() {
    Start(0, 0);
}

void SoundSource::PlayDelayed(float seconds) {
    // Negative and non-finite delays play at once. Start gets the delay twice, in seconds for the
    // game clock and in samples for the voice.
    const double s = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    Start(s, std::llround(s * AudioClip::kSampleRate));
}

void SoundSource::PlayDelayedSamples(int64_t samples) {
    samples = std::max<int64_t>(0, samples);
    Start(static_cast<double>(samples) / AudioClip::kSampleRate, samples);
}

void SoundSource::Start(double delaySeconds, int64_t delaySamples) {
    if (!clip_ || IsDestroyed() || !Object()) {
        return;
    }
    if (!IsActiveAndEnabled()) {
        // Logged once per source, so a game that retries each frame does not flood the log.
        if (!warnedInactive_) {
            warnedInactive_ = true;
            Log("Cannot play a disabled sound source: " + Object()->Path());
        }
        return;
    }
    Register();
    // On a restart the old voice fades out in the mixer while the new one begins.
    EndVoice(false);
    // Active now, so the next activation check does not count this as an activation.
    wasActive_ = true;
    // Describe exposes these members directly, so their values may not have passed through the
    // setters.
    volume_ = ClampVolume(volume_);
    pitch_ = ClampPitch(pitch_);
    phase_ = delaySeconds > 0 ? Phase::Waiting : Phase::Playing;
    paused_ = false;
    delayLeft_ = delaySeconds;
    position_ = 0;
    startFrame_ = World().FrameCount();
    Mixer::VoiceParams params;
    params.volume = volume_;
    params.pitch = pitch_;
    params.mute = mute_;
    params.loop = loop_;
    params.delaySamples = delaySamples;
    // May be 0, for example when every mixer voice is looping. The play still runs and ends on the
    // game clock, only without sound, and is recorded below all the same.
    voice_ = GetMixer().Start(clip_, params);
    SoundPlay play;
    play.object = Object()->Path();
    play.clip = clip_->name;
    play.time = World().Time();
    play.delay = static_cast<float>(delaySeconds);
    play.volume = volume_;
    play.pitch = pitch_;
    play.mute = mute_;
    play.loop = loop_;
    AudioSystem::RecordPlay(std::move(play));
}

// With `release` the voice plays out its tail; without it the voice is faded out now. Either way
// the id is forgotten, so later setter calls no longer reach that voice.
void SoundSource::EndVoice(bool release) {
    if (voice_) {
        if (release) {
            GetMixer().Release(voice_);
        } else {
            GetMixer().Stop(voice_);
        }
        voice_ = 0;
    }
}

void SoundSource::Stop() {
    phase_ = Phase::Stopped;
    paused_ = false;
    delayLeft_ = 0;
    position_ = 0;
    EndVoice(false);
}

// Also works during a delay: Advance stops counting it down and the mixer holds its own countdown.
void SoundSource::Pause() {
    if (phase_ == Phase::Stopped || paused_) {
        return;
    }
    paused_ = true;
    if (voice_) {
        GetMixer().SetPaused(voice_, true);
    }
}

void SoundSource::UnPause() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    if (voice_) {
        GetMixer().SetPaused(voice_, false);
    }
}

bool SoundSource::IsPlaying() const {
    // Asks for the active state directly, so a deactivated source reports false even before
    // SyncActive has stopped it.
    return phase_ != Phase::Stopped && !paused_ && IsActiveAndEnabled();
}

void SoundSource::Advance(double dt, uint64_t frame) {
    // A play started during this frame (or before it began) counts from the next frame.
    if (phase_ == Phase::Stopped || paused_ || frame == startFrame_ || !clip_) {
        return;
    }
    if (phase_ == Phase::Waiting) {
        if (dt + kEndEpsilon < delayLeft_) {
            delayLeft_ -= dt;
            return;
        }
        // Time beyond the delay goes into the clip: with 0.010 s left and a frame of 0.016 s,
        // playback starts 0.006 s in. The max covers a delay that ended by the tolerance alone,
        // where the difference is slightly negative.
        dt = std::max(0.0, dt - delayLeft_);
        delayLeft_ = 0;
        phase_ = Phase::Playing;
    }
    // Counts seconds of the clip, not of the game: at pitch 2 a 0.5 s clip ends after 0.25 s.
    position_ += dt * pitch_;
    const double length = clip_->Length();
    if (position_ + kEndEpsilon < length) {
        return;
    }
    // The tolerance is added before wrapping too, so a position just short of the end lands near 0
    // instead of staying at the end. A looping clip of zero length ends like any other, which
    // avoids a division by zero.
    if (loop_ && length > 0) {
        position_ = std::fmod(position_ + kEndEpsilon, length);
        return;
    }
    // Ended on the game clock. The voice is let go rather than cut: the device runs a little
    // behind the game, and the tail of the sound should still be heard.
    phase_ = Phase::Stopped;
    position_ = 0;
    EndVoice(true);
}

// Acts only on a change since the last check, so calls from both the frame loop and
// OnEnabledChanged do not restart a sound. Reactivation plays from the beginning, and only with
// `playOnAwake_` set.
void SoundSource::SyncActive() {
    const bool active = IsActiveAndEnabled();
    if (active == wasActive_) {
        return;
    }
    wasActive_ = active;
    if (!active) {
        Stop();
    } else if (playOnAwake_) {
        Play();
    }
}

void SoundSource::OnAttach() {
    Register();
    // If the source is inactive now, this stores false, and SyncActive sees the change once it
    // becomes active.
    wasActive_ = IsActiveAndEnabled();
    if (wasActive_ && playOnAwake_) {
        Play();
    }
}

void SoundSource::OnDetach() {
    Stop();
    if (registered_ && Object()) {
        if (auto* system = World().FindSystem<AudioSystem>()) {
            system->Remove(this);
        }
        // Cleared so that a later attach registers again.
        registered_ = false;
    }
}

void SoundSource::OnEnabledChanged() {
    SyncActive();
}

} // namespace engine
