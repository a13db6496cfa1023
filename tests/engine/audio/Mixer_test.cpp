/*
 * Checks the mixer by its output: a test starts voices on synthetic clips, renders blocks into
 * memory and reads the samples back, with no audio device involved. Constant clips expose gain and
 * Ramp clips expose playing position, so most expectations are plain arithmetic on the two.
 * Positions, delays and glides are seen to move on by rendered frames, so the order of Start,
 * setter and Render calls decides what each block should hold. One test renders on a second thread
 * while the first keeps changing voices.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Clips keep 16-bit samples: a float made into a clip comes back within one step of itself.
constexpr float kStep = 1.0f / 32768.0f;

// The frame count is per channel, so a stereo clip needs twice as many values.
AudioClipPtr Constant(float value, int frames, int channels = 1) {
    return AudioClip::FromSamples(
        "constant", channels, AudioClip::kSampleRate,
        std::vector<float>(static_cast<size_t>(frames * channels), value));
}

// Sample i is i / frames: where the voice has got to can be read off the output.
AudioClipPtr Ramp(int frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // Sample 0 is exactly zero, so Sounding counts a ramp's first frame as silent.
        s[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
    }
    return AudioClip::FromSamples("ramp", 1, AudioClip::kSampleRate, std::move(s));
}

std::vector<float> Render(Mixer& m, int frames) {
    // The filler lies far outside the output range, so a sample that Render failed to write would
    // show up, even where silence is expected.
    std::vector<float> out(static_cast<size_t>(2 * frames), -7.0f);
    m.Render(out.data(), frames);
    return out;
}

// Frames (of the stereo output) whose left sample is not silent.
int Sounding(const std::vector<float>& out) {
    int n = 0;
    for (size_t i = 0; i < out.size(); i += 2) {
        // The threshold is well under one 16-bit step (about 0.00003), so even the smallest
        // non-zero sample counts at full volume.
        n += std::fabs(out[i]) > 1e-6f ? 1 : 0;
    }
    return n;
}

Mixer::VoiceParams With(float volume = 1, float pitch = 1, bool loop = false, int64_t delay = 0) {
    Mixer::VoiceParams p;
    p.volume = volume;
    p.pitch = pitch;
    p.loop = loop;
    p.delaySamples = delay;
    return p;
}

} // namespace

TEST(Mixer, VolumeScalesAndStereoKeepsItsSides) {
    Mixer m;
    // 0.6 * 0.5 gives 0.3 on both sides from the very first frame: a mono clip feeds left and
    // right, and a new voice does not fade in.
    m.Start(Constant(0.6f, 1000), With(0.5f));
    auto out = Render(m, 100);
    for (float s : out) {
        ASSERT_NEAR(s, 0.3f, kStep);
    }

    Mixer st;
    st.Start(AudioClip::FromSamples("lr", 2, AudioClip::kSampleRate, {0.2f, -0.4f, 0.2f, -0.4f}),
             With(1));
    out = Render(st, 2);
    EXPECT_NEAR(out[0], 0.2f, kStep);
    EXPECT_NEAR(out[1], -0.4f, kStep);
}

TEST(Mixer, PitchChangesDurationAndInterpolates) {
    struct Case {
        float pitch;
        int sounding; // frames of a 1000-frame clip
    };
    // The clip lasts 1000 / pitch output frames. Rendering 3000 outlasts even the half-speed case,
    // so each voice must end by itself, without a Stop.
    for (Case c : {Case{1, 1000}, Case{2, 500}, Case{0.5f, 2000}}) {
        SCOPED_TRACE(c.pitch);
        Mixer m;
        Mixer::VoiceId v = m.Start(Constant(0.5f, 1000), With(1, c.pitch));
        auto out = Render(m, 3000);
        EXPECT_EQ(Sounding(out), c.sounding);
        EXPECT_FALSE(m.IsActive(v));
    }
    // Half speed over a ramp lands between samples: linear interpolation, not a staircase.
    Mixer m;
    m.Start(Ramp(1000), With(1, 0.5f));
    auto out = Render(m, 4);
    // Index 2 is the left side of frame 1, at clip position 0.5, halfway between 0 and 0.001.
    // Index 6 is frame 3, at position 1.5. A staircase would miss by 0.0005, far more than kStep.
    EXPECT_NEAR(out[2], 0.0005f, kStep);
    EXPECT_NEAR(out[6], 0.0015f, kStep);
}

TEST(Mixer, MuteSilencesButKeepsThePosition) {
    Mixer m;
    Mixer::VoiceId v = m.Start(Ramp(10000), With());
    // Moves the ramp up to 0.1 first, so that the glide down has something audible to fade.
    Render(m, 1000);
    m.SetMute(v, true);
    auto muted = Render(m, 1000);
    // Glides down over a few samples, then silence.
    EXPECT_GT(Sounding(muted), 0);
    EXPECT_LE(Sounding(muted), Mixer::kRampFrames);
    EXPECT_TRUE(m.IsActive(v));
    m.SetMute(v, false);
    auto back = Render(m, 1000);
    // The voice went on moving while muted: it resumes at sample 2000 + 100, not 1000 + 100.
    EXPECT_NEAR(back[2 * 100], 2100 / 10000.0f, 1e-4);
}

TEST(Mixer, LoopsUntilStoppedAndStopGlidesOut) {
    Mixer m;
    // At pitch 1.3 the wrap falls between samples: 77 steps reach 100.1 in a 100-sample clip. The
    // 5000 frames pass the end dozens of times, and a gap at any wrap would lower the count.
    Mixer::VoiceId v = m.Start(Constant(0.5f, 100), With(1, 1.3f, true));
    auto out = Render(m, 5000);
    EXPECT_EQ(Sounding(out), 5000);
    EXPECT_TRUE(m.IsActive(v));
    m.Stop(v);
    EXPECT_FALSE(m.IsActive(v)); // at once, for the game thread
    // The stopped voice is already inactive to its owner but still has its fade to render, so the
    // sound outlives the id.
    out = Render(m, 1000);
    EXPECT_GT(Sounding(out), 0);
    EXPECT_LE(Sounding(out), Mixer::kRampFrames);
    EXPECT_EQ(m.ActiveVoiceCount(), 0);
}

TEST(Mixer, DelayIsCountedInSamples) {
    Mixer m;
    Mixer::VoiceId v = m.Start(Ramp(1000), With(1, 1, false, 300));
    // Across blocks: the delay is longer than one render call and not a block multiple.
    auto a = Render(m, 200);
    EXPECT_EQ(Sounding(a), 0);
    EXPECT_TRUE(m.IsActive(v));
    auto b = Render(m, 200);
    EXPECT_FLOAT_EQ(b[2 * 100], 0.0f);      // sample 0 of the ramp at output frame 300
    EXPECT_NEAR(b[2 * 101], 0.001f, kStep); // then the clip proper
    // This block covers output frames 200 to 399. Frames 200 to 299 are delay and frame 300 is the
    // ramp's zero, which leaves 301 to 399.
    EXPECT_EQ(Sounding(b), 99);
}

TEST(Mixer, StealsTheOldestNonLoopingVoiceWhenFull) {
    Mixer m;
    ASSERT_GE(Mixer::kMaxVoices, 24);
    std::vector<Mixer::VoiceId> ids;
    ids.push_back(m.Start(Constant(0.01f, 100000), With(1, 1, true))); // oldest, but loops
    for (int i = 1; i < Mixer::kMaxVoices; ++i) {
        // Nothing is rendered in this test, so no voice can run out and only stealing frees a
        // place.
        ids.push_back(m.Start(Constant(0.01f, 100000), With()));
    }
    EXPECT_EQ(m.ActiveVoiceCount(), Mixer::kMaxVoices);
    for (auto id : ids) {
        EXPECT_NE(id, 0u);
    }
    // Full: the oldest non-looping voice goes, unless one was released by its owner.
    m.Release(ids[5]);
    // The released voice 5 gives way first, although voices 1 to 4 are older. With it gone, the
    // next Start takes voice 1, because voice 0 loops.
    Mixer::VoiceId a = m.Start(Constant(0.01f, 100), With());
    EXPECT_FALSE(m.IsActive(ids[5]));
    EXPECT_TRUE(m.IsActive(ids[1]));
    Mixer::VoiceId b = m.Start(Constant(0.01f, 100), With());
    EXPECT_FALSE(m.IsActive(ids[1]));
    EXPECT_TRUE(m.IsActive(ids[0]));
    EXPECT_TRUE(m.IsActive(a));
    EXPECT_TRUE(m.IsActive(b));
    EXPECT_EQ(m.ActiveVoiceCount(), Mixer::kMaxVoices);

    Mixer loops;
    for (int i = 0; i < Mixer::kMaxVoices; ++i) {
        loops.Start(Constant(0.01f, 10), With(1, 1, true));
    }
    // With every voice looping there is none to steal, so Start returns 0, the id that stands for
    // no voice.
    EXPECT_EQ(loops.Start(Constant(0.01f, 10), With()), 0u);
}

TEST(Mixer, LimitsTheSumAndAppliesMasterSettings) {
    Mixer m;
    // Six voices at 0.9 add up to 5.4, far past full scale, so the limiter has to bring the sum to
    // just under 1.
    for (int i = 0; i < 6; ++i) {
        m.Start(Constant(0.9f, 1000), With());
    }
    auto out = Render(m, 10);
    EXPECT_LE(out[0], 1.0f);
    EXPECT_GT(out[0], 0.95f);
    // Below the knee the limiter is transparent; above it, it stays monotonic.
    EXPECT_FLOAT_EQ(Mixer::SoftClip(0.75f), 0.75f);
    EXPECT_FLOAT_EQ(Mixer::SoftClip(-0.75f), -0.75f);
    EXPECT_LT(Mixer::SoftClip(0.9f), Mixer::SoftClip(1.2f));
    EXPECT_LT(Mixer::SoftClip(1.2f), 1.0f);

    Mixer q;
    q.Start(Constant(0.5f, 1000), With());
    q.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Render(q, 1)[0], 0.25f);
    q.SetMasterMute(true);
    // Master mute must hold from the first frame of the block, unlike a voice's mute, which is
    // allowed a short glide.
    EXPECT_EQ(Sounding(Render(q, 10)), 0);
}

TEST(Mixer, RendersOnAnotherThreadWhileTheGameChangesVoices) {
    Mixer m;
    auto shortClip = Constant(0.3f, 50);
    auto longClip = Ramp(20000);
    std::atomic<bool> done{false};
    std::atomic<long> rendered{0};
    std::thread device([&] {
        std::vector<float> buf(2 * 512);
        while (!done.load()) {
            m.Render(buf.data(), 512);
            for (float s : buf) {
                // Written as a negated comparison so that NaN fails too; a plain "> 1.0f" would
                // let it through.
                if (!(std::fabs(s) <= 1.0f)) {
                    ADD_FAILURE() << "sample out of range: " << s;
                    return;
                }
            }
            rendered += 512;
        }
    });
    std::vector<Mixer::VoiceId> live;
    for (int i = 0; i < 20000; ++i) {
        // The periods 3, 7, 11 and 5 share no factor, so clip, pitch, loop and delay meet in every
        // combination over 1155 starts. Pitch runs from 0.5 to 2.3 and delay from 0 to 400
        // samples.
        auto id = m.Start(i % 3 ? shortClip : longClip,
                          With(0.2f, 0.5f + (i % 7) * 0.3f, i % 11 == 0, i % 5 * 100));
        live.push_back(id);
        // The halved, third and quarter indexes reach back to older ids, whose voices may have
        // ended or been stolen. Calls on such ids must be harmless.
        m.SetVolume(live[static_cast<size_t>(i) / 2], 0.1f);
        m.SetPitch(live[static_cast<size_t>(i) / 3], 1.7f);
        m.SetMute(live[static_cast<size_t>(i) / 4], i % 2 == 0);
        if (i % 4 == 0) {
            m.Stop(live[static_cast<size_t>(i) / 2]);
        }
        (void)m.IsActive(id);
    }
    m.StopAll();
    // Read after StopAll. The counter grows once a block is finished, so the first of the next
    // four blocks may have begun earlier, but the other three come wholly after the stop and give
    // the fades time to end.
    const long mark = rendered.load();
    while (rendered.load() < mark + 2048) {
        std::this_thread::yield();
    }
    done = true;
    device.join();
    EXPECT_EQ(m.ActiveVoiceCount(), 0);
    // Rendering from this thread waits for the join, so two threads never render at the same time.
    EXPECT_EQ(Sounding(Render(m, 512)), 0);
}

TEST(Mixer, SixteenBitClipMixesToItsExactValuesAtFullVolume) {
    // A 16-bit WAV at the mixer's rate: every sample reaches the output unchanged (below the
    // limiter's knee), both sides of a stereo clip.
    const std::vector<int16_t> pcm = {0, 1, -1, 12345, -23456, 26000, -26214, 7};
    // The data size is written as one byte with zeros above it, so pcm must stay below 128
    // samples.
    std::vector<uint8_t> wav = {'R',
                                'I',
                                'F',
                                'F',
                                0,
                                0,
                                0,
                                0,
                                'W',
                                'A',
                                'V',
                                'E',
                                'f',
                                'm',
                                't',
                                ' ',
                                16,
                                0,
                                0,
                                0,
                                1,
                                0,
                                2,
                                0,
                                0x44,
                                0xAC,
                                0,
                                0,
                                0x10,
                                0xB1,
                                2,
                                0,
                                4,
                                0,
                                16,
                                0,
                                'd',
                                'a',
                                't',
                                'a',
                                static_cast<uint8_t>(2 * pcm.size()),
                                0,
                                0,
                                0};
    for (int16_t v : pcm) {
        wav.push_back(static_cast<uint8_t>(v & 0xFF));
        // The low byte goes first. Going through uint16_t keeps the sign out of the shift: -23456
        // is 0xA460 and is stored as 0x60, 0xA4.
        wav.push_back(static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF));
    }
    std::string error;
    AudioClipPtr clip = AudioClip::FromWav(wav.data(), wav.size(), "exact.wav", error);
    ASSERT_TRUE(clip) << error;
    Mixer m;
    m.Start(clip, With(1));
    auto out = Render(m, static_cast<int>(pcm.size() / 2));
    for (size_t i = 0; i < pcm.size(); ++i) {
        // Exact equality is fair here: dividing a 16-bit integer by a power of two loses nothing
        // in a float. Clip and output both interleave left and right, so one index serves both.
        EXPECT_EQ(out[i], static_cast<float>(pcm[i]) / 32768.0f) << "sample " << i;
    }
}
