#pragma once

#include "engine/assets/Assets.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound as 16-bit samples at the mixer's rate, so that a voice only has to step through it
// (pitch is the step); the mixer turns them into floats as it mixes.
//
// A clip read from a sound file knows its layout and length at once but holds no samples until
// it is first heard: the mixer then decodes its first seconds on the spot (enough for every
// short effect, so a tap sounds at once) and the audio system decodes the rest a slice per
// frame, far ahead of the voice. A muted game decodes nothing. The samples, once decoded, never
// change: the audio thread reads the decoded part while the game thread decodes the rest.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    static constexpr const char* kAssetFolder = "sounds";
    static constexpr const char* kAssetExtension = ".wav";
    // Every clip is resampled to this rate as it is decoded; the mixer renders at it too.
    static constexpr int kSampleRate = 44100;
    // Longer input is refused: sounds are short effects and one music loop.
    static constexpr double kMaxSeconds = 600;
    // Decoded when a clip is first heard (frames at kSampleRate): longer than every effect.
    static constexpr int64_t kFirstFrames = 2 * kSampleRate + kSampleRate / 10;
    // Decoded per frame of the game while some clip is still being decoded.
    static constexpr int64_t kFramesPerStep = kSampleRate;

    std::string name; // path below sounds/ without the extension
    int channels = 1; // 1 or 2, interleaved
    // The rate and sample width of the file it came from.
    int sourceRate = kSampleRate;
    int sourceBits = 16;
    // Full scale: a sample s stands for s / kFullScale, in -1..1 (32767 is just under 1).
    static constexpr float kFullScale = 32768.0f;

    AudioClip();
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Frames at kSampleRate, known before any sample is decoded.
    int64_t Frames() const { return frames_; }
    // Length in seconds at normal pitch.
    double Length() const { return static_cast<double>(frames_) / kSampleRate; }

    // frames * channels interleaved samples; only the first DecodedFrames() frames are valid.
    const int16_t* Data() const { return samples_.get(); }
    // Frames decoded so far (acquire: the samples below it are visible to the reader).
    int64_t DecodedFrames() const { return decoded_.load(std::memory_order_acquire); }
    bool FullyDecoded() const { return DecodedFrames() == frames_; }

    // Game thread: decodes the first kFirstFrames (at once) and queues the rest for Pump.
    void BeginDecoding() const;
    // Game thread: decodes everything now (a voice unmuted somewhere in the middle, a check).
    void DecodeAll() const;
    // The whole clip, decoded (tests, tools).
    std::vector<int16_t> Samples() const;

    // Game thread, once per frame: decodes up to `frames` frames of clips begun but not done.
    static void Pump(int64_t frames = kFramesPerStep);
    // Clips begun and not yet fully decoded.
    static size_t PendingCount();

    // Reads the layout of a RIFF WAVE file of PCM samples (8-bit unsigned or 16-bit signed,
    // mono or stereo, any rate from 4 to 192 kHz) without decoding it. On failure returns nullptr
    // and an error naming the file.
    static std::shared_ptr<AudioClip> LoadAsset(const std::filesystem::path& file,
                                                const std::string& name, std::string& error);
    // The same from bytes in memory, decoded at once; `label` names the source in the error.
    static std::shared_ptr<AudioClip> FromWav(const uint8_t* data, size_t size,
                                              const std::string& label, std::string& error);
    // A clip from float samples at any rate (resampled to kSampleRate), quantised once to
    // 16 bits: rounded to the nearest step, and clamped to -1..1.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int rate,
                                                  std::vector<float> samples);

private:
    struct Source;
    static std::shared_ptr<AudioClip> FromSource(std::unique_ptr<Source> source);
    // Decodes output frames [decoded_, upTo) from the source; the caller holds mutex_.
    void DecodeTo(int64_t upTo) const;
    void Allocate() const;

    int64_t frames_ = 0;
    // Where undecoded samples come from; released once the clip is fully decoded.
    mutable std::unique_ptr<Source> source_;
    mutable std::unique_ptr<int16_t[]> samples_;
    mutable std::atomic<int64_t> decoded_{0};
    mutable std::mutex mutex_;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
