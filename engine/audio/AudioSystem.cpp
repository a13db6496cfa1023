#include "engine/audio/AudioSystem.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/NewRun.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<SoundPlay>& Plays() {
    static std::vector<SoundPlay> plays;
    return plays;
}

// A new run starts with an empty record and no voice left over from the last one.
const bool kNewRunReset = [] {
    RegisterNewRunReset([] {
        AudioSystem::ClearPlayLog();
        Mixer::Shared().StopAll();
    });
    return true;
}();
} // namespace

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::OnHeld(bool held) {
    Mixer::Shared().SetHeld(held);
}

void AudioSystem::OnInputStage() {
    // The rest of the clips begun since the last frame, a slice at a time.
    AudioClip::Pump();
    const double dt = runtime_.UnscaledDeltaTime();
    const uint64_t frame = runtime_.FrameCount();
    // By index: a source that starts playing may not add sources, but stay safe if it does.
    bool gone = false;
    for (size_t i = 0; i < sources_.size(); ++i) {
        SoundSource* s = sources_[i].Get();
        if (!s) {
            gone = true;
            continue;
        }
        s->SyncActive();
        s->Advance(dt, frame);
    }
    if (gone) {
        std::erase_if(sources_, [](const Ref<SoundSource>& r) { return !r; });
    }
}

void AudioSystem::Add(SoundSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
        sources_.emplace_back(source);
    }
}

void AudioSystem::Remove(SoundSource* source) {
    // Called while the source is being freed, so its weak handle already reads as empty.
    std::erase_if(sources_, [&](const Ref<SoundSource>& r) { return !r || r.Get() == source; });
}

size_t AudioSystem::SourceCount() const {
    return static_cast<size_t>(std::count_if(sources_.begin(), sources_.end(),
                                             [](const Ref<SoundSource>& r) { return bool(r); }));
}

const std::vector<SoundPlay>& AudioSystem::PlayLog() {
    return Plays();
}

void AudioSystem::ClearPlayLog() {
    Plays().clear();
}

void AudioSystem::RecordPlay(SoundPlay play) {
    auto& plays = Plays();
    if (plays.size() >= kMaxPlayLog) {
        plays.erase(plays.begin(), plays.begin() + static_cast<std::ptrdiff_t>(kMaxPlayLog / 4));
    }
    plays.push_back(std::move(play));
}

int AudioSystem::PlayCount(const std::string& clip) {
    return static_cast<int>(std::count_if(Plays().begin(), Plays().end(),
                                          [&](const SoundPlay& p) { return p.clip == clip; }));
}

void AudioSystem::SetGlobalMute(bool mute) {
    Mixer::Shared().SetMasterMute(mute);
}

bool AudioSystem::GlobalMute() {
    return Mixer::Shared().MasterMute();
}

void AudioSystem::SetGlobalVolume(float volume) {
    Mixer::Shared().SetMasterVolume(volume);
}

float AudioSystem::GlobalVolume() {
    return Mixer::Shared().MasterVolume();
}

} // namespace engine
