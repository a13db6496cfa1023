#pragma once

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundPlay.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

#include <vector>

namespace engine {

class SoundSource;

// Keeps the sound sources of a runtime on the game clock: each frame, before input and the
// behaviours run, every source advances by the unscaled frame time and notices when its
// object was deactivated or activated, and the clips begun are decoded a slice further. Also holds
// the game-wide mute and volume, and a record of every play for tests and headless runs.
class AudioSystem : public RuntimeSystem {
public:
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;

    void OnInputStage() override;
    // A held runtime's sounds stand still where they are (the shared mixer plays silence).
    void OnHeld(bool held) override;

    void Add(SoundSource* source);
    void Remove(SoundSource* source);
    size_t SourceCount() const;

    // Every play since the start of the run (or the last clear), oldest first. Capped: the
    // oldest entries go once it holds kMaxPlayLog.
    static constexpr size_t kMaxPlayLog = 20000;
    static const std::vector<SoundPlay>& PlayLog();
    static void ClearPlayLog();
    static void RecordPlay(SoundPlay play);
    // Plays of one clip in the log.
    static int PlayCount(const std::string& clip);

    // The whole game's sound (the --mute switch, a volume setting), on the shared mixer.
    static void SetGlobalMute(bool mute);
    static bool GlobalMute();
    static void SetGlobalVolume(float volume);
    static float GlobalVolume();

private:
    Runtime& runtime_;
    // Weak: a source destroyed before it was ever attached never says goodbye.
    std::vector<Ref<SoundSource>> sources_;
};

} // namespace engine
