#include "engine/audio/AudioClip.h"

#include "engine/assets/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr int kMinRate = 4000;
constexpr int kMaxRate = 192000;
// Bigger files are refused before they are read: no shipped sound comes near it.
constexpr uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
bool Is(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// To the nearest 16-bit step, clamped to the range (so +1 becomes 32767); NaN is silence.
int16_t Quantise(float steps) {
    if (std::isnan(steps)) {
        return 0;
    }
    return static_cast<int16_t>(std::lround(std::clamp(steps, -32768.0f, 32767.0f)));
}

// Linear interpolation to the mixer rate, per channel, quantised to 16 bits once at the end;
// `scale` turns an input sample into 16-bit steps (1 for 16-bit input, 32768 for floats).
template <typename T>
std::vector<int16_t> ToMixerRate(const std::vector<T>& in, int channels, int rate, float scale) {
    if (rate == AudioClip::kSampleRate || in.empty()) {
        std::vector<int16_t> out(in.size());
        for (size_t k = 0; k < in.size(); ++k) {
            out[k] = Quantise(static_cast<float>(in[k]) * scale);
        }
        return out;
    }
    const int64_t inFrames = static_cast<int64_t>(in.size()) / channels;
    const double ratio = static_cast<double>(rate) / AudioClip::kSampleRate;
    const int64_t outFrames =
        std::max<int64_t>(1, std::llround(static_cast<double>(inFrames) / ratio));
    std::vector<int16_t> out(static_cast<size_t>(outFrames * channels));
    for (int64_t f = 0; f < outFrames; ++f) {
        const double pos = static_cast<double>(f) * ratio;
        const int64_t i = std::min<int64_t>(static_cast<int64_t>(pos), inFrames - 1);
        const int64_t j = std::min<int64_t>(i + 1, inFrames - 1);
        const float t = static_cast<float>(pos - static_cast<double>(i));
        for (int c = 0; c < channels; ++c) {
            const float a = static_cast<float>(in[static_cast<size_t>(i * channels + c)]);
            const float b = static_cast<float>(in[static_cast<size_t>(j * channels + c)]);
            out[static_cast<size_t>(f * channels + c)] = Quantise((a + (b - a) * t) * scale);
        }
    }
    return out;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int rate,
                                                  std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->sourceRate = rate;
    clip->samples = ToMixerRate(samples, channels, rate, kFullScale);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const uint8_t* data, size_t size,
                                              const std::string& label, std::string& error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        error = label + ": " + why;
        return nullptr;
    };
    if (size < 12 || !Is(data, "RIFF") || !Is(data + 8, "WAVE")) {
        return fail("not a WAV file (no RIFF/WAVE header)");
    }
    // The RIFF size is often wrong in files from simple writers; the chunks are checked
    // against the bytes actually present instead.
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmBytes = 0;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        const uint32_t chunkSize = U32(chunk + 4);
        const size_t left = size - at - 8;
        if (chunkSize > left) {
            std::string id(reinterpret_cast<const char*>(chunk), 4);
            for (char& ch : id) {
                if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126) {
                    ch = '?';
                }
            }
            return fail("chunk \"" + id + "\" at byte " + std::to_string(at) + " claims " +
                        std::to_string(chunkSize) + " bytes but only " + std::to_string(left) +
                        " remain (truncated file)");
        }
        const uint8_t* body = chunk + 8;
        if (Is(chunk, "fmt ")) {
            if (chunkSize < 16) {
                return fail("fmt chunk too short (" + std::to_string(chunkSize) + " bytes)");
            }
            format = U16(body);
            channels = U16(body + 2);
            rate = U32(body + 4);
            blockAlign = U16(body + 12);
            bits = U16(body + 14);
            if (format == 0xFFFE) {
                // WAVE_FORMAT_EXTENSIBLE: the real format is the first two bytes of the GUID.
                if (chunkSize < 40) {
                    return fail("extensible fmt chunk too short");
                }
                format = U16(body + 24);
            }
            haveFormat = true;
        } else if (Is(chunk, "data")) {
            pcm = body;
            pcmBytes = chunkSize;
        }
        // Chunks are padded to an even length.
        at += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1u);
    }
    if (!haveFormat) {
        return fail("no fmt chunk");
    }
    if (format != 1) {
        return fail("unsupported sample format " + std::to_string(format) + " (PCM only)");
    }
    if (channels != 1 && channels != 2) {
        return fail("unsupported channel count " + std::to_string(channels));
    }
    if (bits != 8 && bits != 16) {
        return fail("unsupported sample size " + std::to_string(bits) + " bits");
    }
    if (rate < kMinRate || rate > kMaxRate) {
        return fail("unsupported sample rate " + std::to_string(rate));
    }
    if (blockAlign != channels * (bits / 8)) {
        return fail("inconsistent block size " + std::to_string(blockAlign));
    }
    if (!pcm) {
        return fail("no data chunk");
    }
    const size_t frames = pcmBytes / blockAlign; // a trailing partial frame is dropped
    if (frames == 0) {
        return fail("no samples");
    }
    if (static_cast<double>(frames) / rate > kMaxSeconds) {
        return fail("longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s");
    }
    // Both widths become 16-bit steps exactly (8-bit is unsigned around 128).
    std::vector<int16_t> samples(frames * channels);
    if (bits == 8) {
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<int16_t>((pcm[i] - 128) * 256);
        }
    } else {
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<int16_t>(U16(pcm + 2 * i));
        }
    }
    auto clip = std::make_shared<AudioClip>();
    clip->channels = channels;
    clip->sourceRate = static_cast<int>(rate);
    if (rate == static_cast<uint32_t>(kSampleRate)) {
        clip->samples = std::move(samples);
    } else {
        clip->samples = ToMixerRate(samples, channels, static_cast<int>(rate), 1.0f);
    }
    clip->sourceBits = bits;
    return clip;
}

namespace {
std::shared_ptr<AudioClip> ReadWavFile(const std::filesystem::path& file, const std::string& label,
                                       std::string& error) {
    std::error_code ec;
    const uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot open " + label;
        return nullptr;
    }
    if (bytes > kMaxFileBytes) {
        error = label + ": file too large for a sound (" + std::to_string(bytes) + " bytes)";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> data(static_cast<size_t>(bytes));
    if (!in ||
        !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
        error = "cannot read " + label;
        return nullptr;
    }
    return AudioClip::FromWav(data.data(), data.size(), label, error);
}

// The asset check (--check-assets): every sound file must decode, not only those a scene names,
// since game code may pick sounds by name at run time.
const bool kSoundCheck = [] {
    SceneLoader::AddAssetCheck([](std::vector<std::string>& errors) {
        const std::filesystem::path folder = AssetRoot() / AudioClip::kAssetFolder;
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            return;
        }
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != AudioClip::kAssetExtension) {
                continue;
            }
            const std::string label =
                std::filesystem::relative(it->path(), AssetRoot()).generic_string();
            std::string error;
            if (!ReadWavFile(it->path(), label, error)) {
                errors.push_back(error);
            }
        }
    });
    return true;
}();
} // namespace

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::filesystem::path& file,
                                                const std::string& name, std::string& error) {
    auto clip = ReadWavFile(file, file.string(), error);
    if (clip) {
        clip->name = name;
    }
    return clip;
}

} // namespace engine
