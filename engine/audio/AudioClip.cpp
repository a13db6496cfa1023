#include "engine/audio/AudioClip.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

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

// Linear interpolation to the mixer rate, per channel, quantised to 16 bits once at the end, of
// output frames [first, last): `in` holds input frames from `inFirst` on, of `inFrames` in all;
// `scale` turns an input sample into 16-bit steps (1 for 16-bit input, 32768 for floats).
template <typename T>
void Resample(const T* in, int64_t inFirst, int64_t inFrames, int channels, int rate, float scale,
              int64_t first, int64_t last, int16_t* out) {
    if (rate == AudioClip::kSampleRate) {
        for (int64_t k = first * channels; k < last * channels; ++k) {
            out[k] = Quantise(static_cast<float>(in[k - inFirst * channels]) * scale);
        }
        return;
    }
    const double ratio = static_cast<double>(rate) / AudioClip::kSampleRate;
    for (int64_t f = first; f < last; ++f) {
        const double pos = static_cast<double>(f) * ratio;
        const int64_t i = std::min<int64_t>(static_cast<int64_t>(pos), inFrames - 1);
        const int64_t j = std::min<int64_t>(i + 1, inFrames - 1);
        const float t = static_cast<float>(pos - static_cast<double>(i));
        for (int c = 0; c < channels; ++c) {
            const float a = static_cast<float>(in[(i - inFirst) * channels + c]);
            const float b = static_cast<float>(in[(j - inFirst) * channels + c]);
            out[f * channels + c] = Quantise((a + (b - a) * t) * scale);
        }
    }
}

int64_t FramesAtMixerRate(int64_t inFrames, int rate) {
    if (rate == AudioClip::kSampleRate || inFrames == 0) {
        return inFrames;
    }
    const double ratio = static_cast<double>(rate) / AudioClip::kSampleRate;
    return std::max<int64_t>(1, std::llround(static_cast<double>(inFrames) / ratio));
}

// The input frames output frames [first, last) are made from.
std::pair<int64_t, int64_t> InputSpan(int64_t first, int64_t last, int64_t inFrames, int rate) {
    if (rate == AudioClip::kSampleRate) {
        return {first, last};
    }
    const double ratio = static_cast<double>(rate) / AudioClip::kSampleRate;
    const int64_t from =
        std::min<int64_t>(static_cast<int64_t>(static_cast<double>(first) * ratio), inFrames - 1);
    const int64_t to = std::min<int64_t>(
        static_cast<int64_t>(static_cast<double>(last - 1) * ratio) + 1, inFrames - 1);
    return {from, to + 1};
}

// Where a WAV file keeps its samples, read from its chunk headers alone.
struct WavLayout {
    int channels = 1;
    int bits = 16;
    int rate = AudioClip::kSampleRate;
    uint64_t dataOffset = 0;
    int64_t frames = 0; // at the file's rate
};

// `read(offset, bytes, out)` reads bytes of the file; `size` is the file's length. The RIFF
// size is often wrong in files from simple writers, so the chunks are checked against the
// bytes actually present instead.
template <typename Read>
bool ParseWav(size_t size, Read read, const std::string& label, WavLayout& layout,
              std::string& error) {
    auto fail = [&](const std::string& why) {
        error = label + ": " + why;
        return false;
    };
    uint8_t head[12];
    if (size < 12 || !read(0, 12, head) || !Is(head, "RIFF") || !Is(head + 8, "WAVE")) {
        return fail("not a WAV file (no RIFF/WAVE header)");
    }
    bool haveFormat = false, haveData = false;
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    size_t pcmAt = 0, pcmBytes = 0;
    size_t at = 12;
    while (at + 8 <= size) {
        uint8_t chunk[8];
        if (!read(at, 8, chunk)) {
            return fail("cannot read the chunk at byte " + std::to_string(at));
        }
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
        if (Is(chunk, "fmt ")) {
            if (chunkSize < 16) {
                return fail("fmt chunk too short (" + std::to_string(chunkSize) + " bytes)");
            }
            uint8_t body[40] = {};
            if (!read(at + 8, std::min<size_t>(chunkSize, sizeof body), body)) {
                return fail("cannot read the fmt chunk");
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
            haveData = true;
            pcmAt = at + 8;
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
    if (!haveData) {
        return fail("no data chunk");
    }
    const size_t frames = pcmBytes / blockAlign; // a trailing partial frame is dropped
    if (frames == 0) {
        return fail("no samples");
    }
    if (static_cast<double>(frames) / rate > AudioClip::kMaxSeconds) {
        return fail("longer than " + std::to_string(static_cast<int>(AudioClip::kMaxSeconds)) +
                    " s");
    }
    layout.channels = channels;
    layout.bits = bits;
    layout.rate = static_cast<int>(rate);
    layout.dataOffset = pcmAt;
    layout.frames = static_cast<int64_t>(frames);
    return true;
}

// Both widths become 16-bit steps exactly (8-bit is unsigned around 128).
void ToSteps(const uint8_t* pcm, size_t count, int bits, int16_t* out) {
    if (bits == 8) {
        for (size_t i = 0; i < count; ++i) {
            out[i] = static_cast<int16_t>((pcm[i] - 128) * 256);
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            out[i] = static_cast<int16_t>(U16(pcm + 2 * i));
        }
    }
}

// Plain stdio rather than a file stream: the browser build's streams read a whole file at
// opening, and a clip reads a slice of one at a time.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const std::filesystem::path& file) {
    return File(std::fopen(file.string().c_str(), "rb"));
}

bool ReadAt(std::FILE* f, size_t at, size_t n, uint8_t* out) {
    return std::fseek(f, static_cast<long>(at), SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}

std::mutex& PendingMutex() {
    static std::mutex mutex;
    return mutex;
}
// Clips begun and not fully decoded, oldest first.
std::vector<std::weak_ptr<const AudioClip>>& Pending() {
    static std::vector<std::weak_ptr<const AudioClip>> pending;
    return pending;
}

} // namespace

// Where the samples not yet decoded are read from: the file (opened for each slice, so no
// handle stays open) or, while FromWav runs, the caller's bytes.
struct AudioClip::Source {
    std::filesystem::path file;
    const uint8_t* bytes = nullptr;
    WavLayout layout;
    bool warned = false;

    // Input frames [from, to) as 16-bit steps; false if the file can no longer be read.
    bool Read(int64_t from, int64_t to, std::vector<int16_t>& out) {
        const size_t width = static_cast<size_t>(layout.channels * (layout.bits / 8));
        const size_t count = static_cast<size_t>((to - from) * layout.channels);
        out.resize(count);
        const uint64_t offset = layout.dataOffset + static_cast<uint64_t>(from) * width;
        if (bytes) {
            ToSteps(bytes + offset, count, layout.bits, out.data());
            return true;
        }
        std::vector<uint8_t> raw(static_cast<size_t>(to - from) * width);
        File in = Open(file);
        if (!in || !ReadAt(in.get(), static_cast<size_t>(offset), raw.size(), raw.data())) {
            return false;
        }
        ToSteps(raw.data(), count, layout.bits, out.data());
        return true;
    }
};

AudioClip::AudioClip() = default;
AudioClip::~AudioClip() = default;

void AudioClip::Allocate() const {
    if (!samples_) {
        // Not zeroed: pages are touched only as they are decoded.
        samples_.reset(new int16_t[static_cast<size_t>(frames_ * channels)]);
    }
}

void AudioClip::DecodeTo(int64_t upTo) const {
    upTo = std::min(upTo, frames_);
    const int64_t from = decoded_.load(std::memory_order_relaxed);
    if (upTo <= from || !source_) {
        return;
    }
    Allocate();
    Source& src = *source_;
    const WavLayout& layout = src.layout;
    const auto [inFrom, inTo] = InputSpan(from, upTo, layout.frames, layout.rate);
    std::vector<int16_t> in;
    if (src.Read(inFrom, inTo, in)) {
        Resample(in.data(), inFrom, layout.frames, channels, layout.rate, 1.0f, from, upTo,
                 samples_.get());
    } else {
        // The file went away or changed under the game: the rest plays as silence.
        std::fill(samples_.get() + from * channels, samples_.get() + upTo * channels, 0);
        if (!src.warned) {
            src.warned = true;
            Log("sound " + name + ": cannot read " + src.file.string() + " any more");
        }
    }
    decoded_.store(upTo, std::memory_order_release);
    if (upTo == frames_) {
        source_.reset();
    }
}

void AudioClip::BeginDecoding() const {
    std::lock_guard lock(mutex_);
    if (!source_ || decoded_.load(std::memory_order_relaxed) > 0) {
        return;
    }
    DecodeTo(kFirstFrames);
    if (source_) {
        std::lock_guard pendingLock(PendingMutex());
        Pending().push_back(weak_from_this());
    }
}

void AudioClip::DecodeAll() const {
    std::lock_guard lock(mutex_);
    DecodeTo(frames_);
}

std::vector<int16_t> AudioClip::Samples() const {
    DecodeAll();
    return std::vector<int16_t>(samples_.get(), samples_.get() + frames_ * channels);
}

void AudioClip::Pump(int64_t frames) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    {
        std::lock_guard lock(PendingMutex());
        auto& pending = Pending();
        std::erase_if(pending, [](const std::weak_ptr<const AudioClip>& w) {
            auto clip = w.lock();
            return !clip || clip->FullyDecoded();
        });
        for (const auto& w : pending) {
            clips.push_back(w.lock());
        }
    }
    for (const auto& clip : clips) {
        if (frames <= 0) {
            break;
        }
        std::lock_guard lock(clip->mutex_);
        const int64_t from = clip->decoded_.load(std::memory_order_relaxed);
        const int64_t upTo = std::min(clip->frames_, from + frames);
        clip->DecodeTo(upTo);
        frames -= upTo - from;
    }
}

size_t AudioClip::PendingCount() {
    std::lock_guard lock(PendingMutex());
    return static_cast<size_t>(std::count_if(Pending().begin(), Pending().end(), [](const auto& w) {
        auto clip = w.lock();
        return clip && !clip->FullyDecoded();
    }));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int rate,
                                                  std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->sourceRate = rate;
    const int64_t inFrames = channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    clip->frames_ = FramesAtMixerRate(inFrames, rate);
    clip->Allocate();
    Resample(samples.data(), 0, inFrames, channels, rate, kFullScale, 0, clip->frames_,
             clip->samples_.get());
    clip->decoded_.store(clip->frames_, std::memory_order_release);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSource(std::unique_ptr<Source> source) {
    auto clip = std::make_shared<AudioClip>();
    const WavLayout& layout = source->layout;
    clip->channels = layout.channels;
    clip->sourceRate = layout.rate;
    clip->sourceBits = layout.bits;
    clip->frames_ = FramesAtMixerRate(layout.frames, layout.rate);
    clip->source_ = std::move(source);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const uint8_t* data, size_t size,
                                              const std::string& label, std::string& error) {
    WavLayout layout;
    auto read = [&](size_t at, size_t n, uint8_t* out) {
        std::memcpy(out, data + at, n);
        return true;
    };
    if (!ParseWav(size, read, label, layout, error)) {
        return nullptr;
    }
    auto source = std::make_unique<Source>();
    source->bytes = data;
    source->layout = layout;
    auto clip = FromSource(std::move(source));
    clip->DecodeAll();
    return clip;
}

namespace {
// Reads the layout only; the samples are decoded when the clip is first heard.
bool ReadWavLayout(const std::filesystem::path& file, const std::string& label, WavLayout& layout,
                   std::string& error) {
    std::error_code ec;
    const uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot open " + label;
        return false;
    }
    if (bytes > kMaxFileBytes) {
        error = label + ": file too large for a sound (" + std::to_string(bytes) + " bytes)";
        return false;
    }
    File in = Open(file);
    if (!in) {
        error = "cannot read " + label;
        return false;
    }
    auto read = [&](size_t at, size_t n, uint8_t* out) { return ReadAt(in.get(), at, n, out); };
    return ParseWav(static_cast<size_t>(bytes), read, label, layout, error);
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
            WavLayout layout;
            if (!ReadWavLayout(it->path(), label, layout, error)) {
                errors.push_back(error);
            }
        }
    });
    return true;
}();
} // namespace

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::filesystem::path& file,
                                                const std::string& name, std::string& error) {
    auto source = std::make_unique<Source>();
    if (!ReadWavLayout(file, file.string(), source->layout, error)) {
        return nullptr;
    }
    source->file = file;
    auto clip = FromSource(std::move(source));
    clip->name = name;
    return clip;
}

} // namespace engine
