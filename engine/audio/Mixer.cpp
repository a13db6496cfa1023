/*
 * Plays clips through a fixed array of voice slots. Start claims a slot under the spinlock and
 * hands out an id; the setters look the slot up by that id and change its targets. Render walks
 * the live voices block by block, and MixVoice moves each one along, adds its samples to a shared
 * buffer and marks it Finished at its end. A finished slot keeps its clip reference until the next
 * Start reclaims it. Master mute, master volume and the held flag are atomics that Render reads
 * without the lock.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace engine {

namespace {
// Gain change per sample frame: a full swing from 1 to 0 takes 64 frames, one from 0.5 to 0 takes
// 32.
constexpr float kRampStep = 1.0f / Mixer::kRampFrames;
constexpr float kMaxPitch = 4.0f;
constexpr float kKnee = 0.8f;
// A clip's 16-bit sample as a float in -1..1 (a power of two, so exact).
constexpr float kToFloat = 1.0f / AudioClip::kFullScale;

// std::clamp would pass a NaN through and spoil the whole sum, so non-finite volumes become
// silence.
float ClampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
// A non-finite pitch falls back to the normal rate. Pitch 0 is allowed: the voice then stays at
// its position and does not end by itself.
float ClampPitch(float p) {
    return std::isfinite(p) ? std::clamp(p, 0.0f, kMaxPitch) : 1.0f;
}
} // namespace

// Scoped hold on the spinlock. It is not reentrant: a method that holds it must not call another
// that takes it, or the thread spins forever. The acquire and release orders make one holder's
// voice changes visible to the next.
class Mixer::Guard {
public:
    explicit Guard(std::atomic_flag& flag) : flag_(flag) {
        while (flag_.test_and_set(std::memory_order_acquire)) {
            std::this_thread::yield();
        }
    }
    ~Guard() { flag_.clear(std::memory_order_release); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    std::atomic_flag& flag_;
};

Mixer& Mixer::Shared() {
    static Mixer* shared = new Mixer();
    return *shared;
}

Mixer::Mixer() {
    lock_.clear();
}

Mixer::~Mixer() = default;

// Takes no lock itself: the caller must hold the Guard for as long as it uses the pointer. Id 0 is
// turned away first because free, stopping and finished slots all carry it and would match.
Mixer::Voice* Mixer::Find(VoiceId id) {
    if (id == 0) {
        return nullptr;
    }
    for (auto& v : voices_) {
        if (v.id == id) {
            return &v;
        }
    }
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    return const_cast<Mixer*>(this)->Find(id);
}

Mixer::VoiceId Mixer::Start(AudioClipPtr clip, const VoiceParams& params) {
    // MixVoice relies on these checks: it wraps loops with a division by the clip length and reads
    // only mono or stereo layouts.
    if (!clip || clip->Frames() == 0 || (clip->channels != 1 && clip->channels != 2)) {
        return 0;
    }
    // A voice that starts inaudible leaves its clip alone here; SetMute or SetMasterMute decodes
    // it later.
    if (!params.mute && !MasterMute()) {
        clip->BeginDecoding();
    }
    // References dropped here are released after the lock, so the audio thread never waits
    // for a free.
    std::array<AudioClipPtr, kMaxVoices> dropped;
    VoiceId id = 0;
    {
        Guard guard(lock_);
        for (int i = 0; i < kMaxVoices; ++i) {
            if (voices_[static_cast<size_t>(i)].state == State::Finished) {
                dropped[static_cast<size_t>(i)] = std::move(voices_[static_cast<size_t>(i)].clip);
                voices_[static_cast<size_t>(i)] = Voice{};
            }
        }
        // Preference: a free voice, then one fading out after a stop, then the oldest voice
        // nobody tracks, then the oldest that does not loop.
        auto rank = [](const Voice& v) {
            if (v.state == State::Free) {
                return 0;
            }
            // Tested before the loop flag, so a looping voice that was stopped can still be taken
            // over.
            if (v.state == State::Stopping) {
                return 1;
            }
            if (v.released && !v.loop) {
                return 2;
            }
            return v.loop ? 4 : 3;
        };
        Voice* best = nullptr;
        for (auto& v : voices_) {
            // Equal ranks go to the lower order number, meaning the voice started earlier.
            if (!best || rank(v) < rank(*best) ||
                (rank(v) == rank(*best) && v.order < best->order)) {
                best = &v;
            }
        }
        // Rank 4 is left only when every slot holds a looping voice. Those are never cut for a new
        // sound, so the caller gets 0.
        if (rank(*best) >= 4) {
            return 0;
        }
        dropped[static_cast<size_t>(best - voices_.data())] = std::move(best->clip);
        Voice& v = *best;
        v = Voice{};
        v.state = State::Playing;
        v.id = id = nextId_++;
        v.order = nextOrder_++;
        v.frames = clip->Frames();
        v.channels = clip->channels;
        v.clip = std::move(clip);
        v.delay = std::max<int64_t>(0, params.delaySamples);
        v.volume = ClampVolume(params.volume);
        v.pitch = ClampPitch(params.pitch);
        v.mute = params.mute;
        v.loop = params.loop;
        v.paused = params.paused;
        // Starts at the full target instead of gliding up from 0, so the ramp does not soften the
        // first samples of a clip. A muted voice starts at 0 and glides up when unmuted.
        v.gain = v.mute ? 0.0f : v.volume;
    }
    return id;
}

void Mixer::Stop(VoiceId id) {
    Guard guard(lock_);
    if (Voice* v = Find(id)) {
        // It fades out over a few samples; its id is gone at once.
        v->state = State::Stopping;
        v->id = 0;
        v->released = true;
    }
}

void Mixer::Release(VoiceId id) {
    Guard guard(lock_);
    if (Voice* v = Find(id)) {
        // The id stays valid, so IsActive remains true until the voice ends or is reused.
        v->released = true;
    }
}

void Mixer::StopAll() {
    Guard guard(lock_);
    for (auto& v : voices_) {
        if (v.state == State::Playing) {
            v.state = State::Stopping;
            v.id = 0;
            v.released = true;
        }
    }
}

void Mixer::SetVolume(VoiceId id, float volume) {
    Guard guard(lock_);
    if (Voice* v = Find(id)) {
        v->volume = ClampVolume(volume);
    }
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    Guard guard(lock_);
    if (Voice* v = Find(id)) {
        v->pitch = ClampPitch(pitch);
    }
}

// Copies the clip references under the lock and decodes after letting it go, so Render is not
// blocked for the length of a decode.
template <typename Pick> void Mixer::DecodeVoices(Pick audible) {
    std::array<AudioClipPtr, kMaxVoices> clips;
    {
        Guard guard(lock_);
        for (size_t i = 0; i < voices_.size(); ++i) {
            const Voice& v = voices_[i];
            if ((v.state == State::Playing || v.state == State::Stopping) && v.clip &&
                !v.clip->FullyDecoded() && audible(v)) {
                clips[i] = v.clip;
            }
        }
    }
    for (const auto& clip : clips) {
        if (clip) {
            clip->DecodeAll();
        }
    }
}

void Mixer::SetMasterMute(bool mute) {
    // Decoding comes before the flag is cleared. In the other order Render would find voices
    // without samples and hold them in place until the decode caught up. Voices muted on their own
    // are left out, as they stay silent.
    if (!mute) {
        DecodeVoices([](const Voice& v) { return !v.mute; });
    }
    masterMute_.store(mute, std::memory_order_relaxed);
}

void Mixer::SetMute(VoiceId id, bool mute) {
    // Under master mute nothing would be heard yet, so the decoding is left to SetMasterMute.
    if (!mute && !MasterMute()) {
        DecodeVoices([id](const Voice& v) { return v.id == id; });
    }
    Guard guard(lock_);
    if (Voice* v = Find(id)) {
        v->mute = mute;
    }
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    Guard guard(lock_);
    if (Voice* v = Find(id)) {
        v->loop = loop;
    }
}

void Mixer::SetPaused(VoiceId id, bool paused) {
    Guard guard(lock_);
    if (Voice* v = Find(id)) {
        v->paused = paused;
    }
}

bool Mixer::IsActive(VoiceId id) const {
    Guard guard(lock_);
    const Voice* v = Find(id);
    // A paused voice still counts as active, since pausing does not change its state.
    return v && v->state == State::Playing;
}

int Mixer::ActiveVoiceCount() const {
    Guard guard(lock_);
    return static_cast<int>(std::count_if(
        voices_.begin(), voices_.end(), [](const Voice& v) { return v.state == State::Playing; }));
}

void Mixer::SetMasterVolume(float volume) {
    masterVolume_.store(ClampVolume(volume), std::memory_order_relaxed);
}

float Mixer::SoftClip(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) {
        return x;
    }
    // The curve leaves the knee with slope 1, so there is no corner at 0.8. An input of 1.0 gives
    // 0.8 + 0.2 * tanh(1), about 0.952.
    const float y = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return std::copysign(std::min(y, 1.0f), x);
}

// Adds one voice to `acc` for up to `frames` stereo frames. Render calls it with the lock held, as
// it changes the voice's position, gain and state.
void Mixer::MixVoice(Voice& v, float* acc, int frames, bool silent) {
    // Returns before the delay is touched, so a pause freezes that too. A stopping voice goes on
    // even if paused; otherwise it would never finish and free its slot.
    if (v.state == State::Playing && v.paused) {
        return;
    }
    const float target = (v.state == State::Stopping || v.mute) ? 0.0f : v.volume;
    int f = 0;
    // The delay may end inside a block: with 300 samples left, the first block of 256 is skipped
    // whole and the second starts mixing at frame 44.
    if (v.delay > 0) {
        const int64_t skip = std::min<int64_t>(v.delay, frames);
        v.delay -= skip;
        f = static_cast<int>(skip);
    }
    // The samples below `ready` are decoded (the count is read before the pointer).
    const int64_t ready = v.clip->DecodedFrames();
    // The count is taken once per call, so frames decoded in the meantime are used from the next
    // block on.
    const int16_t* samples = ready > 0 ? v.clip->Data() : nullptr;
    const double length = static_cast<double>(v.frames);
    for (; f < frames; ++f) {
        if (v.position >= length) {
            if (!v.loop) {
                v.state = State::Finished;
                v.id = 0;
                return;
            }
            // Keeps the overshoot so the loop stays in time: at pitch 1.5 and length 100, position
            // 100.5 becomes 0.5.
            v.position = std::fmod(v.position, length);
        }
        const auto i = static_cast<int64_t>(v.position);
        // Weight of the second sample in the linear interpolation: position 10.25 mixes 75% of
        // frame 10 with 25% of frame 11.
        const float t = static_cast<float>(v.position - static_cast<double>(i));
        // The sample after the last is the first again when looping, else the last held.
        int64_t j = i + 1;
        if (j >= v.frames) {
            j = v.loop ? 0 : v.frames - 1;
        }
        if (v.gain != target) {
            // The last step is cut to the distance left, so a fade lands on exactly 0, which the
            // tests on the gain below depend on.
            v.gain += std::clamp(target - v.gain, -kRampStep, kRampStep);
        }
        if (i < ready && j < ready) {
            float left, right;
            if (v.channels == 1) {
                const float a = samples[i] * kToFloat, b = samples[j] * kToFloat;
                left = right = a + (b - a) * t;
            } else {
                const float al = samples[2 * i] * kToFloat, bl = samples[2 * j] * kToFloat;
                const float ar = samples[2 * i + 1] * kToFloat;
                const float br = samples[2 * j + 1] * kToFloat;
                left = al + (bl - al) * t;
                right = ar + (br - ar) * t;
            }
            acc[2 * f] += left * v.gain;
            acc[2 * f + 1] += right * v.gain;
            // A muted voice keeps its place, so unmuting resumes where the sound has got to.
            v.position += v.pitch;
        } else if (silent || (v.gain <= 0.0f && target <= 0.0f)) {
            // Not decoded, and nothing would be heard of it: it moves on all the same.
            v.position += v.pitch;
        }
        // Else it waits for its samples, silent where it is.
        if (v.state == State::Stopping && v.gain <= 0.0f) {
            v.state = State::Finished;
            return;
        }
    }
}

void Mixer::Render(float* out, int frames) {
    if (held_.load(std::memory_order_relaxed)) {
        std::fill(out, out + 2 * frames, 0.0f);
        return;
    }
    float acc[2 * kBlockFrames];
    for (int done = 0; done < frames;) {
        // A request for 600 frames is mixed as 256, 256 and 88, with the lock free in between.
        const int n = std::min(kBlockFrames, frames - done);
        std::fill(acc, acc + 2 * n, 0.0f);
        // Read once per block, so the way voices advance and the gain applied to their sum agree.
        const bool silent = MasterMute();
        {
            Guard guard(lock_);
            for (auto& v : voices_) {
                if (v.state == State::Playing || v.state == State::Stopping) {
                    MixVoice(v, acc, n, silent);
                }
            }
        }
        const float master = silent ? 0.0f : MasterVolume();
        float* dst = out + 2 * done;
        for (int k = 0; k < 2 * n; ++k) {
            dst[k] = SoftClip(acc[k] * master);
        }
        done += n;
    }
}

} // namespace engine
