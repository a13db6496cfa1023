#pragma once

#include "game/platform/scene.h"

namespace game {

// The two switch buttons of a settings panel: sound effects and music, each with an "off" mark.
class SoundSettings : public Behaviour {
public:
    static void Describe(TypeInfo<SoundSettings>& t);
    void OnStart() override;

    void InitialiseSoundSettings();
    void SoundOnOff();
    void MusicOnOff();

private:
    void ShowOffMark(const char* objectName, bool shown);
};

} // namespace game
