#pragma once

#include "game/platform/scene.h"
#include "game/platform/sound.h"

#include <vector>

namespace game {

// Owns every sound source of the game and keeps the player's two switches (effects, music),
// so that every sound the game makes respects them. Lives for the whole run.
class SoundManager : public Behaviour {
public:
    static int musicOn;
    static int soundOn;
    // The live service, or nullptr when there is none (a scene started on its own).
    static SoundManager* Instance();
    // Keeps the two switches in the preferences ("SoundOn", "MusicOn") and saves them.
    static void StoreSwitches();

    Ref<SoundSource> gameplayMusic;
    Ref<SoundSource> ButtonClick;
    Ref<SoundSource> ButtonClick2;
    Ref<SoundSource> PopUpShow;
    Ref<SoundSource> PopUpHide;
    Ref<SoundSource> ActionCompleted;
    Ref<SoundSource> MinigameCompleted;
    Ref<SoundSource> Coins;
    Ref<SoundSource> MoquitoSmack;
    Ref<SoundSource> CreamTube;
    Ref<SoundSource> DropInWater;
    Ref<SoundSource> Bubble;
    Ref<SoundSource> Shower;
    Ref<SoundSource> BathtubPlug;
    Ref<SoundSource> Towel;
    Ref<SoundSource> NoseClean;
    Ref<SoundSource> Teeth;
    Ref<SoundSource> Blender;
    Ref<SoundSource> BabyChew;
    Ref<SoundSource> Liquid;
    Ref<SoundSource> Cereal;
    Ref<SoundSource> BabyCry;
    Ref<SoundSource> Blanket;
    Ref<SoundSource> LightSwitch;
    Ref<SoundSource> CradleSwing;
    Ref<SoundSource> ShowItem;
    Ref<SoundSource> Chimes;
    Ref<SoundSource> RattleToy;
    Ref<SoundSource> MixingFood;
    // A tapped baby's giggle, and the soft "no" of a drop that does not count.
    Ref<SoundSource> BabyGiggle;
    Ref<SoundSource> DropRefused;

    float OriginalMusicVolume = 1;
    std::vector<Ref<SoundSource>> listStopSoundOnExit;

    static void Describe(TypeInfo<SoundManager>& t);
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void Play_ButtonClick();
    void Play_Music();
    void Stop_Music();
    void Play_PopUpShow(float time);
    void Play_PopUpHide(float time);
    void MuteAllSounds();
    void UnmuteAllSounds();
    void SetSound(bool bEnabled);
    void Play_Sound(SoundSource* sound);
    void Play_Sound(SoundSource* sound, float time);
    void StopAndPlay_Sound(SoundSource* sound);
    void StopAndPlay_Sound(SoundSource* sound, float time);
    void Stop_Sound(SoundSource* sound);
    void ChangeSoundVolume(SoundSource* sound, float time, float value);
    void StopActiveSoundsOnExitAndClearList();

private:
    Sequence FadeOut(Ref<SoundSource> sound, float time);
    Sequence ChangeVolume(Ref<SoundSource> sound, float time, float value);
    Sequence PlayDelayed(Ref<SoundSource> sound, float time);
    Sequence StopAndPlayDelayed(Ref<SoundSource> sound, float time);
    Sequence PlayClipDelayed(Ref<SoundSource> sound, float time);
    void SetMuteOfChildren(bool mute);
    // Delayed plays are started under names of their own so that leaving a scene can cancel
    // those of the sounds it stops.
    std::string DelayedName(const SoundSource* sound) const;
    bool duplicate_ = false;
};

} // namespace game
