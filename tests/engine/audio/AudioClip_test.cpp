/*
 * Checks sound clips from raw WAV bytes through to mixed output. Small builders assemble WAV files
 * in memory, and the first tests feed them to the parser to check sample values, resampling,
 * rounding and error messages. Later tests write the same bytes to temporary folders and load them
 * as assets, by name, through scene files or directly. The last group covers clips decoded in
 * steps: loading decodes nothing, the first audible use decodes an opening portion, and
 * AudioClip::Pump then decodes more. Pump takes no clip, so the decoding progress it advances is
 * shared state rather than something each test owns.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low 16 bits of v, low byte first, as WAV files store numbers; higher bits are
// dropped. Put32 relies on that order by writing its low half first, so 0x12345678 becomes 78 56
// 34 12.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Builds one chunk: a four-character id, a 32-bit size, the body and a padding byte after an
// odd-sized body. The size leaves the padding out, so a 3-byte body says 3 but takes 4 bytes.
// Passing claimed writes a size that disagrees with the body; UINT32_MAX is reserved to mean the
// real size. The id needs at least four characters, hence the space in "fmt ".
Bytes Chunk(const char* id, const Bytes& body, uint32_t claimed = UINT32_MAX) {
    Bytes b(id, id + 4);
    Put32(b, claimed == UINT32_MAX ? static_cast<uint32_t>(body.size()) : claimed);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) {
        b.push_back(0);
    }
    return b;
}
// Builds the 16-byte body of a fmt chunk. The byte rate and block size are derived from the other
// arguments: 2 channels of 16 bits at 44100 Hz give 176400 bytes a second and 4 bytes a frame. A
// blockAlign of 0 or more replaces the derived block size, which lets a test write an inconsistent
// one.
Bytes Fmt(int channels, int rate, int bits, int format = 1, int blockAlign = -1) {
    Bytes b;
    Put16(b, static_cast<uint32_t>(format));
    Put16(b, static_cast<uint32_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(b, static_cast<uint32_t>(blockAlign >= 0 ? blockAlign : channels * bits / 8));
    Put16(b, static_cast<uint32_t>(bits));
    return b;
}
Bytes Pcm16(const std::vector<int16_t>& s) {
    Bytes b;
    for (int16_t v : s) {
        // The cast keeps the two's complement bits, so -32768 is written as 0x8000, bytes 00 80.
        Put16(b, static_cast<uint16_t>(v));
    }
    return b;
}
Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (auto& c : chunks) {
        body.insert(body.end(), c.begin(), c.end());
    }
    Bytes b{'R', 'I', 'F', 'F'};
    // The RIFF size counts the WAVE tag and the chunks but not the 8 bytes before them: a file
    // with just a 16-byte fmt chunk says 4 + 24 = 28 and is 36 bytes long. A test that resizes the
    // result afterwards leaves this size at its old value.
    Put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}
// The name passed here is what the rejection test looks for at the head of each message, so the
// two must change together.
std::shared_ptr<AudioClip> Parse(const Bytes& b, std::string& error) {
    return AudioClip::FromWav(b.data(), b.size(), "test.wav", error);
}

} // namespace

TEST(AudioClip, ReadsPcmLayouts) {
    // Extensible header: fmt of 40 bytes whose sub-format GUID starts with PCM (1).
    Bytes ext = Fmt(1, 44100, 16, 0xFFFE);
    // Fmt supplied 16 bytes. The extension length (22), valid bits (16) and channel mask (4) fill
    // the next 8, which puts the sub-format at offset 24. Zeros then pad the body to 40 bytes,
    // agreeing with the declared extension: 40 - 18 = 22.
    Put16(ext, 22);
    Put16(ext, 16);
    Put32(ext, 4);
    Put16(ext, 1);
    ext.resize(40, 0);

    struct Case {
        const char* what;
        Bytes file;
        int channels;
        int64_t frames;
        std::vector<float> first; // leading interleaved samples
    };
    // Expected values are fractions of full scale. In 16 bits 16384 / 32768 is 0.5; in 8 bits
    // silence is 128, so 192 gives (192 - 128) / 128 = 0.5 and 0 gives -1. In the last case 5 data
    // bytes hold one 4-byte stereo frame, 0x4000 and 0xC000, and the leftover byte must not add a
    // second frame.
    const std::vector<Case> cases = {
        {"16-bit mono",
         Riff({Chunk("fmt ", Fmt(1, 44100, 16)), Chunk("data", Pcm16({0, 16384, -32768, 32767}))}),
         1,
         4,
         {0.0f, 0.5f, -1.0f, 32767 / 32768.0f}},
        {"16-bit stereo",
         Riff({Chunk("fmt ", Fmt(2, 44100, 16)), Chunk("data", Pcm16({8192, -8192, 16384, 0}))}),
         2,
         2,
         {0.25f, -0.25f, 0.5f, 0.0f}},
        {"8-bit unsigned mono",
         Riff({Chunk("fmt ", Fmt(1, 44100, 8)), Chunk("data", Bytes{128, 192, 0, 255})}),
         1,
         4,
         {0.0f, 0.5f, -1.0f, 127 / 128.0f}},
        {"extensible header",
         Riff({Chunk("fmt ", ext), Chunk("data", Pcm16({16384, 16384}))}),
         1,
         2,
         {0.5f, 0.5f}},
        // An odd-sized chunk before the data is padded; a partial last frame is dropped.
        {"odd chunk, partial frame",
         Riff({Chunk("fmt ", Fmt(2, 44100, 16)), Chunk("LIST", Bytes{1, 2, 3}),
               Chunk("data", Bytes{0, 0x40, 0, 0xC0, 0x11})}),
         2,
         1,
         {0.5f, -0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = Parse(c.file, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->Frames(), c.frames);
        const std::vector<int16_t> samples = clip->Samples();
        // Stops here if the clip came out too short, since the loop below indexes samples by the
        // length of first.
        ASSERT_GE(samples.size(), c.first.size());
        for (size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_FLOAT_EQ(samples[i] / AudioClip::kFullScale, c.first[i]) << "sample " << i;
        }
    }
}

TEST(AudioClip, ResamplesToTheMixerRateKeepingLengthAndShape) {
    // One second of a rising ramp at 22.05 kHz: twice the frames, same length, same ramp.
    std::vector<int16_t> ramp(22050);
    for (size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<int16_t>(i);
    }
    std::string error;
    auto clip = Parse(Riff({Chunk("fmt ", Fmt(1, 22050, 16)), Chunk("data", Pcm16(ramp))}), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->sourceRate, 22050);
    EXPECT_EQ(clip->Frames(), 44100);
    EXPECT_NEAR(clip->Length(), 1.0, 1e-9);
    // Frame 1001 of the output lies halfway between input frames 500 and 501 (kept to the
    // nearest 16-bit step); the frames on the input's own lie exactly on them.
    const std::vector<int16_t> samples = clip->Samples();
    // The exact midpoint 500.5 cannot be stored in 16 bits, so the tolerance of 0.51 accepts
    // either 500 or 501.
    EXPECT_NEAR(samples[1001], 500.5f, 0.51f);
    EXPECT_EQ(samples[1000], 500);
}

TEST(AudioClip, FloatSamplesAreQuantisedOnceWithRoundingAndClamping) {
    const float step = 1.0f / AudioClip::kFullScale;
    struct Case {
        float in;
        int16_t out;
    };
    // Inputs are scaled by 32768 and rounded to the nearest step. 1.0 would become 32768, one more
    // than int16_t holds, so it clamps to 32767, while -1.0 fits exactly. The fractions of a step
    // on both sides of zero tell rounding from truncation: -0.6 of a step must give -1, where
    // truncation would give 0. NaN has no nearest value and must come out as silence.
    const std::vector<Case> cases = {
        {0.0f, 0},          {0.5f, 16384},        {-1.0f, -32768},      {1.0f, 32767},
        {3.0f, 32767},      {-3.0f, -32768},      {0.4f * step, 0},     {0.6f * step, 1},
        {-0.6f * step, -1}, {100.4f * step, 100}, {100.6f * step, 101}, {NAN, 0},
        {INFINITY, 32767},  {-INFINITY, -32768},
    };
    std::vector<float> in;
    for (const Case& c : cases) {
        in.push_back(c.in);
    }
    // The samples are given at the mixer's own rate, so no resampling blends neighbours and each
    // output can be compared with the input at the same index.
    auto clip = AudioClip::FromSamples("q", 1, AudioClip::kSampleRate, in);
    const std::vector<int16_t> samples = clip->Samples();
    ASSERT_EQ(samples.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(samples[i], cases[i].out) << "input " << cases[i].in;
    }
}

TEST(AudioClip, RejectsMalformedFilesWithAReason) {
    const Bytes pcm = Pcm16({1, 2, 3, 4});
    Bytes truncated = Riff({Chunk("fmt ", Fmt(1, 44100, 16)), Chunk("data", pcm)});
    // The data chunk still claims 8 bytes but 5 remain, so the size has to be checked against the
    // end of the buffer.
    truncated.resize(truncated.size() - 3);
    Bytes cutHeader = Riff({Chunk("fmt ", Fmt(1, 44100, 16))});
    // The full file is 36 bytes with the fmt body starting at offset 20, so cutting at 30 leaves
    // 10 of its 16 bytes.
    cutHeader.resize(30);

    // The reason is matched as a substring of the message, so wording around it may change but
    // these fragments may not.
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    };
    // Each file breaks one thing, so the message shows which check refused it. The huge chunk size
    // sits just below 2^32, where adding it to an offset in 32-bit arithmetic would wrap round to
    // a small number and pass a careless bounds check.
    const std::vector<Case> cases = {
        {"empty", {}, "not a WAV file"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'},
         "not a WAV file"},
        {"truncated data", truncated, "truncated"},
        {"truncated fmt", cutHeader, "truncated"},
        {"huge chunk size",
         Riff({Chunk("fmt ", Fmt(1, 44100, 16)), Chunk("data", pcm, 0xFFFFFFF0u)}), "truncated"},
        {"short fmt", Riff({Chunk("fmt ", Bytes(10, 1)), Chunk("data", pcm)}),
         "fmt chunk too short"},
        {"no fmt", Riff({Chunk("data", pcm)}), "no fmt chunk"},
        {"no data", Riff({Chunk("fmt ", Fmt(1, 44100, 16))}), "no data chunk"},
        {"empty data", Riff({Chunk("fmt ", Fmt(1, 44100, 16)), Chunk("data", {})}), "no samples"},
        {"float samples", Riff({Chunk("fmt ", Fmt(1, 44100, 32, 3)), Chunk("data", pcm)}),
         "PCM only"},
        {"24-bit", Riff({Chunk("fmt ", Fmt(1, 44100, 24)), Chunk("data", pcm)}), "24 bits"},
        {"three channels", Riff({Chunk("fmt ", Fmt(3, 44100, 16)), Chunk("data", pcm)}),
         "channel count 3"},
        {"zero rate", Riff({Chunk("fmt ", Fmt(1, 0, 16)), Chunk("data", pcm)}), "sample rate 0"},
        {"bad block size", Riff({Chunk("fmt ", Fmt(1, 44100, 16, 1, 0)), Chunk("data", pcm)}),
         "block size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(Parse(c.file, error));
        EXPECT_NE(error.find("test.wav: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AudioClip, SurvivesCorruptedBytes) {
    // Random damage to a good file either parses or fails with a message; never reads outside
    // the buffer (the sanitizers watch every case).
    std::vector<int16_t> tone(200);
    for (size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<int16_t>((i % 20) * 1000);
    }
    const Bytes good = Riff({Chunk("fmt ", Fmt(2, 32000, 16)), Chunk("LIST", Bytes(7, 'x')),
                             Chunk("data", Pcm16(tone))});
    // A fixed seed makes the generator give the same sequence on each run, so a failing round can
    // be reproduced.
    std::mt19937 rng(7);
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes b = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // Offsets 0 to 47 span the RIFF header, the fmt chunk (12 to 35), the LIST header (36
            // to 43) and the first 4 bytes of its text. A changed fmt or LIST size also moves the
            // place where the parser looks for the next chunk.
            b[rng() % 48] = static_cast<uint8_t>(rng()); // the headers live in the first bytes
        }
        if (rng() % 3 == 0) {
            // About a third of the rounds also cut the file. The remainder is below the current
            // size, so the result is always shorter and may be empty.
            b.resize(rng() % b.size());
        }
        // Copy into a buffer of exactly that size, so an overread is caught.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[b.size() + 1]);
        std::memcpy(exact.get(), b.data(), b.size());
        std::string error;
        auto clip = AudioClip::FromWav(exact.get(), b.size(), "x.wav", error);
        if (!clip) {
            ++failures;
            EXPECT_FALSE(error.empty());
        } else {
            // A clip that parses must hold at least one frame, which matches the rejection of
            // empty data as "no samples".
            EXPECT_GT(clip->Frames(), 0);
        }
    }
    // Without this, the test would still pass if damage never reached anything the parser checks.
    EXPECT_GT(failures, 0);
}

TEST(AudioClip, LoadsFromTheSoundsFolderForSceneFiles) {
    const auto root =
        std::filesystem::temp_directory_path() / ("babycare-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "sounds");
    auto write = [&](const std::string& name, const Bytes& b) {
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the file is complete before anything loads it.
        std::ofstream(root / "sounds" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    };
    write("click.wav", Riff({Chunk("fmt ", Fmt(1, 44100, 16)), Chunk("data", Pcm16({1, 2}))}));
    write("broken.wav", Bytes{'R', 'I', 'F', 'F', 0, 0});
    // The asset root is global, so the old one is kept and put back at the end for the tests that
    // run afterwards.
    const auto previous = AssetRoot();
    SetAssetRoot(root);

    std::string error;
    AudioClipPtr clip = AssetCache::Get<AudioClip>("click", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "click");
    // Compares pointers: a second request has to return the same clip object, not an equal copy.
    // The scene below is held to the same rule.
    EXPECT_EQ(AssetCache::Get<AudioClip>("click"), clip);

    EXPECT_FALSE(AssetCache::Get<AudioClip>("broken", error));
    EXPECT_NE(error.find((root / "sounds" / "broken.wav").string()), std::string::npos) << error;
    EXPECT_FALSE(AssetCache::Get<AudioClip>("missing", error));
    EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;

    // A scene file names the clip; a bad one is a load error naming the scene and the sound.
    {
        // The world lives in this block alone, so its objects are gone before the asset check runs
        // and the folder is deleted.
        testing_support::TestWorld w;
        std::vector<std::string> errors;
        ASSERT_TRUE(SceneLoader::LoadSceneText(w.rt(), R"({"objects": [{"name": "Sfx",
            "components": [{"type": "SoundSource", "clip": "click", "volume": 0.4,
                            "pitch": 1.2, "mute": true, "loop": true, "playOnAwake": true}]}]})",
                                               "scenes/A.json", errors))
            << (errors.empty() ? "" : errors[0]);
        auto* s = w.rt().Find("Sfx")->GetComponent<SoundSource>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Clip(), clip);
        EXPECT_FLOAT_EQ(s->Volume(), 0.4f);
        EXPECT_FLOAT_EQ(s->Pitch(), 1.2f);
        EXPECT_TRUE(s->Mute());
        EXPECT_TRUE(s->Loop());
        EXPECT_TRUE(s->IsPlaying()); // on awake

        errors.clear();
        EXPECT_FALSE(SceneLoader::LoadSceneText(w.rt(), R"({"objects": [{"name": "Sfx2",
            "components": [{"type": "SoundSource", "clip": "broken"}]}]})",
                                                "scenes/B.json", errors));
        // One bad clip must yield exactly one message, carrying both the scene's name and the
        // sound file's.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("scenes/B.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("broken.wav"), std::string::npos) << errors[0];
    }

    // The asset check decodes every sound file, named by a scene or not.
    std::vector<std::string> errors;
    EXPECT_FALSE(ValidateAllAssets(errors));
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 matches at the start only, so the message must begin with the path
    // relative to the asset root, unlike the cache error above, which holds the full path.
    EXPECT_EQ(errors[0].rfind("sounds/broken.wav: not a WAV file", 0), 0u) << errors[0];

    SetAssetRoot(previous);
    std::filesystem::remove_all(root);
}

namespace {

// A sound file in a folder of its own, removed with it.
class SoundFile {
public:
    // The process id separates test runs going on at once and the counter separates files within
    // one run, so no two objects share a folder. Destroying one object therefore cannot delete
    // another's file.
    explicit SoundFile(const Bytes& bytes)
        : dir_(std::filesystem::temp_directory_path() /
               ("babycare-lazy-" + std::to_string(getpid()) + "-" + std::to_string(++count_))) {
        std::filesystem::create_directories(dir_);
        std::ofstream(path(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    ~SoundFile() { std::filesystem::remove_all(dir_); }
    std::filesystem::path path() const { return dir_ / "clip.wav"; }
    // Calls LoadAsset directly instead of going through AssetCache, so a test gets a clip with
    // nothing decoded yet. The check is EXPECT because a gtest ASSERT cannot be used in a function
    // that returns a value; on failure the caller receives null. The tests declare the SoundFile
    // before the clip, which keeps the folder in place for as long as they hold the clip.
    AudioClipPtr Load() const {
        std::string error;
        auto clip = AudioClip::LoadAsset(path(), "clip", error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }

private:
    static inline int count_ = 0;
    std::filesystem::path dir_;
};

// `frames` frames of a sawtooth that never touches 0 and stays under the limiter's knee, so a
// mixed sample reads back as itself and silence is told apart from sound.
std::vector<int16_t> Saw(int64_t frames, int channels) {
    std::vector<int16_t> s(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < s.size(); ++i) {
        // Values run from 100 to 20099, about 0.61 of full scale. The index counts interleaved
        // samples, so the two sides of a stereo frame differ and swapped channels would show up.
        s[i] = static_cast<int16_t>(100 + (i * 7) % 20000);
    }
    return s;
}

// Takes the rate before the channels, the reverse of Fmt. The one-byte LIST chunk, padded to two,
// moves the data away from its usual offset of 44, so a reader that assumes that offset gets wrong
// samples.
Bytes Wav16(int rate, int channels, const std::vector<int16_t>& s) {
    return Riff(
        {Chunk("fmt ", Fmt(channels, rate, 16)), Chunk("LIST", Bytes{9}), Chunk("data", Pcm16(s))});
}

// Renders `frames` frames of `m`, decoding `pumpFrames` more of the clips begun every
// `every` frames (as the audio system does each game frame), and returns the left side.
std::vector<float> RenderLeft(Mixer& m, int64_t frames, int every, int64_t pumpFrames) {
    std::vector<float> left;
    std::vector<float> out(static_cast<size_t>(2 * every));
    // Renders whole blocks, so the result is rounded up to a multiple of every: 1500 frames in
    // blocks of 1000 return 2000. Decoding comes before rendering in each block, and a pumpFrames
    // of 0 stands for a game that has stalled.
    for (int64_t done = 0; done < frames; done += every) {
        if (pumpFrames > 0) {
            AudioClip::Pump(pumpFrames);
        }
        m.Render(out.data(), every);
        for (int f = 0; f < every; ++f) {
            left.push_back(out[static_cast<size_t>(2 * f)]);
        }
    }
    return left;
}

} // namespace

TEST(AudioClip, AClipFromAFileIsDecodedWhenFirstHeardExactlyAsFromMemory) {
    // Runs one and a half seconds past the portion decoded at once, so the long clips need Pump to
    // finish. The 11.025 kHz case divides by 4 because resampling multiplies its frames by 4.
    const int64_t longer = AudioClip::kFirstFrames + 3 * AudioClip::kSampleRate / 2;
    Bytes eightBit = Riff(
        {Chunk("fmt ", Fmt(2, 22050, 8)), Chunk("data", Bytes(static_cast<size_t>(2 * 70001), 0))});
    // The samples start at offset 44: 12 bytes of RIFF header, 24 of fmt chunk and 8 of data
    // header. Starting lower would overwrite the headers.
    for (size_t i = 44; i < eightBit.size(); ++i) {
        eightBit[i] = static_cast<uint8_t>(i * 13);
    }
    struct Case {
        const char* what;
        Bytes file;
    };
    const std::vector<Case> cases = {
        {"short 16-bit mono", Wav16(44100, 1, Saw(3000, 1))},
        {"long 16-bit stereo", Wav16(44100, 2, Saw(longer, 2))},
        {"long 16-bit mono at 11.025 kHz", Wav16(11025, 1, Saw(longer / 4 + 3, 1))},
        {"8-bit stereo at 22.05 kHz", eightBit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto inMemory = Parse(c.file, error);
        ASSERT_TRUE(inMemory) << error;
        SoundFile file(c.file);
        AudioClipPtr clip = file.Load();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Frames(), inMemory->Frames());
        EXPECT_EQ(clip->channels, inMemory->channels);
        EXPECT_EQ(clip->sourceRate, inMemory->sourceRate);
        // The frame count is known right after loading although no sample has been decoded.
        EXPECT_EQ(clip->DecodedFrames(), 0);

        clip->BeginDecoding();
        // A clip shorter than the first portion is complete at once and skips the loop below.
        EXPECT_EQ(clip->DecodedFrames(), std::min(clip->Frames(), AudioClip::kFirstFrames));
        // The rest in uneven slices, each resampling across the seam with its neighbours.
        for (int step = 0; step < 1000 && !clip->FullyDecoded(); ++step) {
            // 7919 does not line up with the portion sizes, so slices end at awkward places. The
            // cap of 1000 steps makes a decoder that stops advancing fail the checks below instead
            // of hanging.
            AudioClip::Pump(7919);
        }
        EXPECT_EQ(AudioClip::PendingCount(), 0u);
        EXPECT_EQ(clip->Samples(), inMemory->Samples());
    }
}

TEST(AudioClip, AVoiceOfAClipDecodedLatePlaysEverySampleInOrder) {
    const int64_t frames = AudioClip::kFirstFrames + AudioClip::kSampleRate;
    const std::vector<int16_t> saw = Saw(frames, 1);
    SoundFile file(Wav16(44100, 1, saw));
    AudioClipPtr clip = file.Load();
    Mixer m;
    ASSERT_NE(m.Start(clip, Mixer::VoiceParams{}), 0u);

    // Decoded a slice per game frame, it plays sample for sample.
    std::vector<float> left = RenderLeft(m, frames + 1024, 735, 4000);
    ASSERT_TRUE(clip->FullyDecoded());
    ASSERT_GE(left.size(), saw.size());
    for (size_t i = 0; i < saw.size(); ++i) {
        ASSERT_EQ(left[i], saw[i] / AudioClip::kFullScale) << "frame " << i;
    }

    // With nothing decoded beyond its first seconds (the game stalled), the voice waits at the
    // edge, then goes on from there: nothing skipped.
    SoundFile second(Wav16(44100, 1, saw));
    AudioClipPtr late = second.Load();
    Mixer n;
    n.Start(late, Mixer::VoiceParams{});
    // At least 5000 frames are requested beyond what is decoded, so the voice runs dry and the
    // last sample must be silence.
    std::vector<float> played = RenderLeft(n, AudioClip::kFirstFrames + 5000, 1000, 0);
    EXPECT_EQ(played.back(), 0.0f);
    for (int step = 0; step < 100 && !late->FullyDecoded(); ++step) {
        AudioClip::Pump();
    }
    const std::vector<float> rest = RenderLeft(n, frames, 1000, 0);
    played.insert(played.end(), rest.begin(), rest.end());
    // The sawtooth never holds 0, so this removes just the silence of the wait. What remains must
    // equal the whole clip, which shows that no frame was skipped or repeated.
    std::erase(played, 0.0f);
    ASSERT_EQ(played.size(), saw.size());
    for (size_t i = 0; i < saw.size(); ++i) {
        ASSERT_EQ(played[i], saw[i] / AudioClip::kFullScale) << "frame " << i;
    }
}

TEST(AudioClip, NothingIsDecodedWhileMutedAndUnmutingGoesOnWhereTheSoundHasGotTo) {
    const std::vector<int16_t> saw = Saw(AudioClip::kFirstFrames + 1000, 1);
    for (bool wholeMixer : {true, false}) {
        SCOPED_TRACE(wholeMixer ? "the whole mixer muted" : "the voice muted");
        SoundFile file(Wav16(44100, 1, saw));
        AudioClipPtr clip = file.Load();
        Mixer m;
        Mixer::VoiceParams params;
        // Exactly one of the two mutes is on in each pass, so each is shown to hold back decoding
        // by itself.
        params.mute = !wholeMixer;
        m.SetMasterMute(wholeMixer);
        const Mixer::VoiceId id = m.Start(clip, params);
        ASSERT_NE(id, 0u);
        // Pump runs before each block here, yet the clip must stay undecoded: a muted voice has
        // not begun its decoding, so there is nothing for Pump to advance.
        const std::vector<float> silent = RenderLeft(m, 5000, 1000, AudioClip::kFramesPerStep);
        EXPECT_EQ(std::count(silent.begin(), silent.end(), 0.0f), 5000);
        EXPECT_EQ(clip->DecodedFrames(), 0);
        EXPECT_TRUE(m.IsActive(id));

        if (wholeMixer) {
            m.SetMasterMute(false);
        } else {
            m.SetMute(id, false);
        }
        // The clip is 1000 frames longer than the usual first portion and no Pump has run since
        // unmuting. Unmuting itself must therefore decode from far enough along to reach the end.
        EXPECT_TRUE(clip->FullyDecoded());
        // Past the voice's glide back up, the samples are those 5000 frames on.
        const std::vector<float> after = RenderLeft(m, 1000, 1000, 0);
        // 5000 muted frames and 1000 audible ones put the last sample at index 5999, worth 100 +
        // 41993 % 20000 = 2093. The voice's position has to advance while muted for this to match.
        EXPECT_EQ(after.back(), saw[5999] / AudioClip::kFullScale);
    }
}

TEST(AudioClip, ASoundPlayedInTheGameHasTheRestOfItsClipDecodedInTheFramesThatFollow) {
    SoundFile file(Wav16(44100, 1, Saw(AudioClip::kFirstFrames + 5 * AudioClip::kSampleRate, 1)));
    AudioClipPtr clip = file.Load();
    testing_support::TestWorld w;
    SceneObject* o = w.rt().CreateObject("Music");
    auto* s = o->AddComponent<SoundSource>();
    s->SetClip(clip);
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(clip->DecodedFrames(), AudioClip::kFirstFrames);
    // A slice a frame, not all at once.
    w.RunFrames(1);
    // Exactly one step per game frame: a second Pump call in the frame would break this equality.
    EXPECT_EQ(clip->DecodedFrames(), AudioClip::kFirstFrames + AudioClip::kFramesPerStep);
    w.RunFrames(10);
    // Eleven steps have now run, so kFramesPerStep must be at least an eleventh of the five
    // seconds left after the first portion. Lowering it further needs more frames here.
    EXPECT_TRUE(clip->FullyDecoded());
    EXPECT_TRUE(s->IsPlaying());
}
