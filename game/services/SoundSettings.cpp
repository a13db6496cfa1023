/*
 * Shows the two sound switches of SoundManager as "off" marks and flips them from the panel's
 * buttons. OnStart reads the stored values into the static switches and sets the marks to match;
 * each button handler then changes its switch, the live sound and the mark, and stores both
 * switches at the end. With no live SoundManager the switch, mark and preference still change.
 */
#include "game/services/SoundSettings.h"

#include "game/platform/preferences.h"
#include "game/platform/ui.h"
#include "game/services/SoundManager.h"

namespace game {

void SoundSettings::Describe(TypeInfo<SoundSettings>& t) {
    t.Method("InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings);
    t.Method("SoundOnOff", &SoundSettings::SoundOnOff);
    t.Method("MusicOnOff", &SoundSettings::MusicOnOff);
}

void SoundSettings::OnStart() {
    InitialiseSoundSettings();
}

void SoundSettings::ShowOffMark(const char* objectName, bool shown) {
    if (SceneObject* o = World().Find(objectName)) {
        if (Image* image = o->GetComponent<Image>()) {
            image->SetEnabled(shown);
        }
    }
}

void SoundSettings::InitialiseSoundSettings() {
    PreferenceStore& prefs = PreferenceStore::Instance();
    SoundManager::musicOn = prefs.GetInt("MusicOn", 1);
    SoundManager::soundOn = prefs.GetInt("SoundOn", 1);
    ShowOffMark("SoundOnOff", SoundManager::soundOn == 0);
    ShowOffMark("MusicOnOff", SoundManager::musicOn == 0);
}

void SoundSettings::SoundOnOff() {
    SoundManager* s = SoundManager::Instance();
    if (SoundManager::soundOn == 1) {
        SoundManager::soundOn = 0;
        if (s) {
            s->MuteAllSounds();
        }
        ShowOffMark("SoundOnOff", true);
    } else {
        // Set before the click sound below, because Play_ButtonClick is silent unless soundOn is
        // 1.
        SoundManager::soundOn = 1;
        if (s) {
            s->UnmuteAllSounds();
            s->Play_ButtonClick();
        }
        ShowOffMark("SoundOnOff", false);
    }
    SoundManager::StoreSwitches();
}

void SoundSettings::MusicOnOff() {
    SoundManager* s = SoundManager::Instance();
    if (s) {
        s->Play_ButtonClick();
    }
    if (SoundManager::musicOn == 1) {
        if (s) {
            // Stop_Music acts only while musicOn is 1, so it has to come before the switch is
            // cleared.
            s->Stop_Music();
        }
        SoundManager::musicOn = 0;
        ShowOffMark("MusicOnOff", true);
    } else {
        // Play_Music tests the same switch, so here it is set first.
        SoundManager::musicOn = 1;
        if (s) {
            s->Play_Music();
        }
        ShowOffMark("MusicOnOff", false);
    }
    SoundManager::StoreSwitches();
}

} // namespace game
