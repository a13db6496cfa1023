#pragma once

#include "engine/audio/AudioClip.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

// The software mixer: a fixed set of voices summed into interleaved stereo floats.
//
// Threads: the audio device's thread calls Render; the game thread starts, changes and stops
// voices. Both sides take one spinlock for a short time only (Render mixes in blocks of
// kBlockFrames and holds the lock for one block at a time), and Render never allocates or
// frees: a clip that finishes is handed back to the game thread, which drops its reference
// on its next call.
//
// A clip is decoded only once a voice of it can be heard (see AudioClip): a voice started muted,
// or while the whole mixer is muted, keeps its place without samples, and its clip is decoded
// when it is unmuted. A voice that catches up with the part of its clip decoded so far waits
// there (in practice never: the rest is decoded many times faster than it plays).
class Mixer {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    static constexpr int kMaxVoices = 32;
    static constexpr int kBlockFrames = 256;
    // Volume changes, mute and stop glide over this many samples instead of clicking.
    static constexpr int kRampFrames = 64;

    // 0 means no voice. Ids are never reused, so a stale id is harmless.
    using VoiceId = uint64_t;

    struct VoiceParams {
        float volume = 1;
        float pitch = 1; // playback rate; 2 plays an octave up in half the time
        bool mute = false;
        bool loop = false;
        bool paused = false;
        int64_t delaySamples = 0; // silence before the first sample
    };

    // The process-wide mixer the audio device pulls from. Never destroyed, so the device may
    // still call it while the program exits.
    static Mixer& Shared();

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Starts a voice. When every voice is busy the oldest one nobody tracks any more is
    // reused, else the oldest non-looping one; 0 if all are looping.
    VoiceId Start(AudioClipPtr clip, const VoiceParams& params);
    void Stop(VoiceId id);
    // The owner stops tracking the voice: it plays out, and is the first to be reused.
    void Release(VoiceId id);
    void StopAll();
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetMute(VoiceId id, bool mute);
    void SetLoop(VoiceId id, bool loop);
    void SetPaused(VoiceId id, bool paused);
    // Waiting out its delay or sounding; false once it ended, was stopped or was reused.
    bool IsActive(VoiceId id) const;
    int ActiveVoiceCount() const;

    // Applied to the sum, for the whole game (--mute, a settings volume).
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_.load(std::memory_order_relaxed); }
    // Game thread. Unmuting decodes the clips of the voices playing silently until then.
    void SetMasterMute(bool mute);
    bool MasterMute() const { return masterMute_.load(std::memory_order_relaxed); }
    // While held, Render gives silence and every voice keeps its place (and its delay).
    void SetHeld(bool held) { held_.store(held, std::memory_order_relaxed); }
    bool Held() const { return held_.load(std::memory_order_relaxed); }

    // Audio thread: fills `frames` stereo frames (2 * frames floats).
    void Render(float* interleavedStereo, int frames);

    // The limiter on the sum: unchanged up to 0.8, then a smooth knee that flattens out at 1.
    static float SoftClip(float x);

private:
    enum class State : uint8_t { Free, Playing, Stopping, Finished };
    struct Voice {
        State state = State::Free;
        VoiceId id = 0;
        uint64_t order = 0;
        AudioClipPtr clip; // only the game thread assigns or resets it
        int64_t frames = 0;
        int channels = 1;
        double position = 0; // in frames of the clip
        int64_t delay = 0;
        float volume = 1;
        float pitch = 1;
        float gain = 0; // applied gain, gliding towards the target
        bool mute = false;
        bool loop = false;
        bool paused = false;
        bool released = false;
    };
    class Guard;

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // `silent`: the sum is muted, so a voice whose samples are not decoded yet moves on.
    void MixVoice(Voice& v, float* acc, int frames, bool silent);
    // Decodes the whole clip of every live voice that `audible` picks (the game thread, before
    // the voice is heard).
    template <typename Pick> void DecodeVoices(Pick audible);

    std::array<Voice, kMaxVoices> voices_;
    mutable std::atomic_flag lock_;
    VoiceId nextId_ = 1;
    uint64_t nextOrder_ = 1;
    std::atomic<float> masterVolume_{1.0f};
    std::atomic<bool> masterMute_{false};
    std::atomic<bool> held_{false};
};

} // namespace engine
