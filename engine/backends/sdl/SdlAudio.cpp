/*
 * Plays sound by letting SDL's audio thread pull samples from a source through Callback. Open
 * stores the source before the device exists, then starts it; Close ends the calls. A device id of
 * 0 means closed, and Close and SetPaused then do nothing.
 */
#include "engine/backends/sdl/SdlAudio.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

SdlAudio::~SdlAudio() {
    Close();
}

bool SdlAudio::Open(Source source) {
    // Closing first ends the old device's callbacks, so source_ is not replaced while the audio
    // thread is calling it.
    Close();
    source_ = std::move(source);
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("No sound: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts to what the device takes, the mixer always sees 44100 Hz
    // stereo float.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        Log(std::string("No sound: ") + SDL_GetError());
        return false;
    }
    // SDL opens a device paused; the callbacks begin here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

void SdlAudio::SetPaused(bool paused) {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
}

void SdlAudio::Callback(void* userdata, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudio*>(userdata);
    auto* out = reinterpret_cast<float*>(stream);
    // A stereo frame is two floats, 8 bytes: 8192 bytes make 1024 frames.
    int frames = bytes / static_cast<int>(2 * sizeof(float));
    // SDL does not clear the buffer, so without a source this is what gives silence.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    if (self->source_) {
        self->source_(out, frames);
    }
    if (self->muted_) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
    } else {
        // Sounds added together can pass full scale: 1.3 becomes 1.0.
        for (int i = 0; i < frames * 2; ++i) {
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
        }
    }
}

} // namespace engine
