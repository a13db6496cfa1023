#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace engine {

// The sound device: 44100 Hz stereo float, filled from the audio thread by a source (the
// mixer's Render). When no device can be opened the game runs silently.
class SdlAudio {
public:
    using Source = std::function<void(float* interleavedStereo, int frames)>;
    static constexpr int kRate = 44100;

    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False (and one log line) when there is no device.
    bool Open(Source source);
    void Close();
    bool IsOpen() const { return device_ != 0; }
    // Muted: the source still runs (sounds advance and end as usual) but nothing is heard.
    void SetMuted(bool muted) { muted_ = muted; }
    // While the game is in the background the device stops asking for sound.
    void SetPaused(bool paused);

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    Source source_;
    uint32_t device_ = 0;
    std::atomic<bool> muted_{false};
};

} // namespace engine
