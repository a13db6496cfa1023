#pragma once

#include "engine/assets/Assets.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound, decoded once and kept in memory as 16-bit samples at the mixer's rate, so that a
// voice only has to step through it (pitch is the step); the mixer turns them into floats as it
// mixes, which halves the memory decoded sounds take next to floats. Immutable once loaded:
// the audio thread reads it while the game thread holds it.
class AudioClip {
public:
    static constexpr const char* kAssetFolder = "sounds";
    static constexpr const char* kAssetExtension = ".wav";
    // Every clip is resampled to this rate on load; the mixer renders at it too.
    static constexpr int kSampleRate = 44100;
    // Longer input is refused: sounds are short effects and one music loop.
    static constexpr double kMaxSeconds = 600;

    std::string name; // path below sounds/ without the extension
    int channels = 1; // 1 or 2, interleaved
    // The rate and sample width of the file it came from.
    int sourceRate = kSampleRate;
    int sourceBits = 16;
    // Full scale: a sample s stands for s / kFullScale, in -1..1 (32767 is just under 1).
    static constexpr float kFullScale = 32768.0f;
    std::vector<int16_t> samples; // frames * channels, interleaved

    int64_t Frames() const {
        return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    }
    // Length in seconds at normal pitch.
    double Length() const { return static_cast<double>(Frames()) / kSampleRate; }

    // Reads a RIFF WAVE file of PCM samples (8-bit unsigned or 16-bit signed, mono or stereo,
    // any rate from 4 to 192 kHz). On failure returns nullptr and an error naming the file.
    static std::shared_ptr<AudioClip> LoadAsset(const std::filesystem::path& file,
                                                const std::string& name, std::string& error);
    // The same from bytes in memory; `label` names the source in the error.
    static std::shared_ptr<AudioClip> FromWav(const uint8_t* data, size_t size,
                                              const std::string& label, std::string& error);
    // A clip from float samples at any rate (resampled to kSampleRate), quantised once to
    // 16 bits: rounded to the nearest step, and clamped to -1..1.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int rate,
                                                  std::vector<float> samples);
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
