/*
 * Plays, delays, fades and mutes the game's sounds under two static switches, soundOn and musicOn,
 * which start from the stored preferences. OnCreate settles which instance is the live one, and
 * OnStart then loads the switches and starts the music. Plays other than the music check soundOn
 * first; those with a delay run as sequences that hold a Ref and look the source up again after
 * the wait, as it may be gone by then. Muting acts on the child sources, while the switches decide
 * whether new plays begin.
 */
#include "game/services/SoundManager.h"

#include "game/platform/preferences.h"

#include <algorithm>

namespace game {

int SoundManager::musicOn = 1;
int SoundManager::soundOn = 1;

namespace {
Ref<SoundManager> gInstance;
// gInstance has to be defined above this line: globals of one file are initialised in the order of
// their definition, and this call takes it as an argument.
const bool gReset = engine::ResetOnNewRun(SoundManager::musicOn, SoundManager::soundOn, gInstance);

bool HasClip(const SoundSource* s) {
    return s && s->Clip();
}
} // namespace

void SoundManager::StoreSwitches() {
    Preferences::SetInt("SoundOn", soundOn);
    Preferences::SetInt("MusicOn", musicOn);
    Preferences::Save();
}

// Looks the service up on demand, so a caller that runs before OnCreate can still get it, and
// keeps the result for later calls. With no current Runtime the search is skipped and the result
// is nullptr.
SoundManager* SoundManager::Instance() {
    if (!gInstance) {
        if (Runtime* rt = Runtime::Current()) {
            gInstance = Ref<SoundManager>(FindComponent<SoundManager>(*rt));
        }
    }
    return gInstance.Get();
}

void SoundManager::Describe(TypeInfo<SoundManager>& t) {
    t.Field("gameplayMusic", &SoundManager::gameplayMusic);
    t.Field("ButtonClick", &SoundManager::ButtonClick);
    t.Field("ButtonClick2", &SoundManager::ButtonClick2);
    t.Field("PopUpShow", &SoundManager::PopUpShow);
    t.Field("PopUpHide", &SoundManager::PopUpHide);
    t.Field("ActionCompleted", &SoundManager::ActionCompleted);
    t.Field("MinigameCompleted", &SoundManager::MinigameCompleted);
    t.Field("Coins", &SoundManager::Coins);
    t.Field("MoquitoSmack", &SoundManager::MoquitoSmack);
    t.Field("CreamTube", &SoundManager::CreamTube);
    t.Field("DropInWater", &SoundManager::DropInWater);
    t.Field("Bubble", &SoundManager::Bubble);
    t.Field("Shower", &SoundManager::Shower);
    t.Field("BathtubPlug", &SoundManager::BathtubPlug);
    t.Field("Towel", &SoundManager::Towel);
    t.Field("NoseClean", &SoundManager::NoseClean);
    t.Field("Teeth", &SoundManager::Teeth);
    t.Field("Blender", &SoundManager::Blender);
    t.Field("BabyChew", &SoundManager::BabyChew);
    t.Field("Liquid", &SoundManager::Liquid);
    t.Field("Cereal", &SoundManager::Cereal);
    t.Field("BabyCry", &SoundManager::BabyCry);
    t.Field("Blanket", &SoundManager::Blanket);
    t.Field("LightSwitch", &SoundManager::LightSwitch);
    t.Field("CradleSwing", &SoundManager::CradleSwing);
    t.Field("ShowItem", &SoundManager::ShowItem);
    t.Field("Chimes", &SoundManager::Chimes);
    t.Field("RattleToy", &SoundManager::RattleToy);
    t.Field("MixingFood", &SoundManager::MixingFood);
    t.Field("BabyGiggle", &SoundManager::BabyGiggle);
    t.Field("DropRefused", &SoundManager::DropRefused);
    t.Method("Play_ButtonClick", &SoundManager::Play_ButtonClick);
    t.Method("Play_Music", &SoundManager::Play_Music);
    t.Method("Stop_Music", &SoundManager::Stop_Music);
    t.Method("MuteAllSounds", &SoundManager::MuteAllSounds);
    t.Method("UnmuteAllSounds", &SoundManager::UnmuteAllSounds);
    t.Method("SetSound", &SoundManager::SetSound);
}

void SoundManager::OnCreate() {
    (void)gReset;
    // One service for the whole run: a copy brought by a scene loaded a second time would play
    // a second music loop, so it removes itself.
    SoundManager* live = gInstance.Get();
    if (!live) {
        // gInstance can be empty while another manager already exists, so the scene is searched
        // too; instances marked as duplicates are passed over, since they are on their way out.
        for (SoundManager* s : FindComponents<SoundManager>(World())) {
            if (s != this && !s->duplicate_) {
                live = s;
                break;
            }
        }
    }
    if (live && live != this) {
        duplicate_ = true;
        World().Destroy(Object());
        return;
    }
    gInstance = Ref<SoundManager>(this);
}

// A duplicate that is destroyed must not clear the reference to the live one, hence the
// comparison.
void SoundManager::OnDestroy() {
    if (gInstance.Get() == this) {
        gInstance = {};
    }
}

void SoundManager::OnStart() {
    if (duplicate_) {
        return;
    }
    if (SoundSource* music = gameplayMusic.Get()) {
        // Read here, before Play_Music runs, because Play_Music and FadeOut return to this value.
        OriginalMusicVolume = music->Volume();
    }
    World().MarkSurvivesLoads(Object());
    PreferenceStore& prefs = PreferenceStore::Instance();
    if (prefs.HasKey("SoundOn")) {
        soundOn = prefs.GetInt("SoundOn", 1);
        if (soundOn == 0) {
            MuteAllSounds();
        } else {
            UnmuteAllSounds();
        }
    } else {
        SetSound(true);
    }
    musicOn = prefs.GetInt("MusicOn", 1);
    if (musicOn == 1) {
        Play_Music();
    } else {
        Stop_Music();
    }
    World().keepScreenAwake = true;
}

void SoundManager::Play_ButtonClick() {
    SoundSource* s = ButtonClick.Get();
    if (HasClip(s) && soundOn == 1) {
        s->Play();
    }
}

void SoundManager::Play_Music() {
    SoundSource* music = gameplayMusic.Get();
    if (!HasClip(music)) {
        return;
    }
    // Switched back on while the last fade-out still runs: the fade would stop the music a
    // moment later and leave the switch on with no music, so it is cancelled here.
    if (IsSequenceRunning("FadeOutMusic")) {
        StopSequence("FadeOutMusic");
        music->SetVolume(OriginalMusicVolume);
    }
    if (musicOn == 1 && !music->IsPlaying()) {
        music->SetVolume(OriginalMusicVolume);
        music->Play();
    }
}

// Needs musicOn still at 1, so a caller clears the switch after this call, not before. The fade
// takes 0.1 of volume per frame.
void SoundManager::Stop_Music() {
    SoundSource* music = gameplayMusic.Get();
    if (HasClip(music) && musicOn == 1) {
        StartSequence("FadeOutMusic", FadeOut(gameplayMusic, 0.1f));
    }
}

void SoundManager::Play_PopUpShow(float time) {
    SoundSource* s = PopUpShow.Get();
    if (HasClip(s) && soundOn == 1) {
        StartSequence("PlayClipDelayed", PlayClipDelayed(PopUpShow, time));
    }
}

void SoundManager::Play_PopUpHide(float time) {
    SoundSource* s = PopUpHide.Get();
    if (HasClip(s) && soundOn == 1) {
        StartSequence("PlayClipDelayed", PlayClipDelayed(PopUpHide, time));
    }
}

void SoundManager::SetMuteOfChildren(bool mute) {
    for (SceneObject* child : Object()->Children()) {
        if (SoundSource* s = child->GetComponent<SoundSource>()) {
            s->SetMute(mute);
        }
    }
}

void SoundManager::MuteAllSounds() {
    SetMuteOfChildren(true);
}
void SoundManager::UnmuteAllSounds() {
    SetMuteOfChildren(false);
}

// Writes the preference first and then reads soundOn back from it, so the switch and the store
// agree.
void SoundManager::SetSound(bool bEnabled) {
    PreferenceStore& prefs = PreferenceStore::Instance();
    prefs.SetInt("SoundOn", bEnabled ? 1 : 0);
    if (bEnabled) {
        UnmuteAllSounds();
    } else {
        MuteAllSounds();
    }
    soundOn = prefs.GetInt("SoundOn", 0);
}

void SoundManager::Play_Sound(SoundSource* sound) {
    if (sound && !sound->IsPlaying() && soundOn == 1) {
        sound->Play();
    }
}

// soundOn is checked here and again in PlayDelayed, since the player may switch effects off during
// the wait.
void SoundManager::Play_Sound(SoundSource* sound, float time) {
    if (sound && soundOn == 1) {
        StartSequence(DelayedName(sound), PlayDelayed(Ref<SoundSource>(sound), time));
    }
}

void SoundManager::StopAndPlay_Sound(SoundSource* sound) {
    if (!sound) {
        return;
    }
    if (sound->IsPlaying()) {
        sound->Stop();
    }
    if (soundOn == 1) {
        sound->Play();
    }
}

void SoundManager::StopAndPlay_Sound(SoundSource* sound, float time) {
    if (sound && soundOn == 1) {
        StartSequence(DelayedName(sound), StopAndPlayDelayed(Ref<SoundSource>(sound), time));
    }
}

void SoundManager::Stop_Sound(SoundSource* sound) {
    if (sound && sound->IsPlaying()) {
        sound->Stop();
    }
}

void SoundManager::ChangeSoundVolume(SoundSource* sound, float time, float value) {
    if (!sound) {
        return;
    }
    const SoundSource* music = gameplayMusic.Get();
    // The music is recognised by its object's name, not by pointer, to pick the switch that
    // applies: musicOn for the music, soundOn for anything else. Without a gameplayMusic source
    // every sound counts as an effect.
    const bool isMusicName = music && sound->Object()->Name() == music->Object()->Name();
    if ((musicOn == 1 && isMusicName) || (soundOn == 1 && !isMusicName)) {
        StartSequence("_ChangeVolume", ChangeVolume(Ref<SoundSource>(sound), time, value));
    }
}

void SoundManager::StopActiveSoundsOnExitAndClearList() {
    for (const Ref<SoundSource>& ref : listStopSoundOnExit) {
        if (SoundSource* s = ref.Get()) {
            s->Stop();
            // A delayed restart of a stopped sound would land on the next screen.
            StopSequence(DelayedName(s));
        }
    }
    listStopSoundOnExit.clear();
}

// The object's id keeps the names apart: object 12 gives "Delayed#12", so cancelling one sound's
// delayed play leaves those of others alone. Both delayed variants use the same name.
std::string SoundManager::DelayedName(const SoundSource* sound) const {
    return "Delayed#" + std::to_string(sound->Object()->Id());
}

// time is the volume taken off per frame, not a duration. From volume 1 with 0.1, ten frames bring
// it to about 0; the next pass finds it at or below 0.05, stops the source and puts the volume
// back.
Sequence SoundManager::FadeOut(Ref<SoundSource> sound, float time) {
    SoundSource* s = sound.Get();
    if (!s) {
        co_return;
    }
    float restore = s->Volume();
    if (SoundSource* music = gameplayMusic.Get();
        music && s->Object()->Name() == music->Object()->Name()) {
        // The current volume may be partway through a change, so the music returns to the volume
        // recorded at start instead.
        restore = OriginalMusicVolume;
    }
    for (;;) {
        s = sound.Get();
        if (!s) {
            break;
        }
        if (s->Volume() <= 0.05f) {
            s->Stop();
            s->SetVolume(restore);
            break;
        }
        s->SetVolume(std::max(0.0f, s->Volume() - time));
        co_await NextFrame();
    }
}

// Moves the volume to value in about time seconds, on fixed steps: with a step of 0.02 and time
// 0.5, t grows by 0.04, which gives about 25 steps. Each Lerp starts from the volume reached so
// far, so the change is not linear and closes in faster than t itself.
Sequence SoundManager::ChangeVolume(Ref<SoundSource> sound, float time, float value) {
    float t = 0;
    co_await NextFixedStep();
    while (t < 1) {
        SoundSource* s = sound.Get();
        if (!s) {
            co_return;
        }
        t += World().fixedDeltaTime / time;
        s->SetVolume(Lerp(s->Volume(), value, t));
        co_await NextFixedStep();
    }
}

Sequence SoundManager::PlayDelayed(Ref<SoundSource> sound, float time) {
    co_await Seconds(time);
    SoundSource* s = sound.Get();
    if (s && !s->IsPlaying() && soundOn == 1) {
        s->Play();
    }
}

Sequence SoundManager::StopAndPlayDelayed(Ref<SoundSource> sound, float time) {
    co_await Seconds(time);
    SoundSource* s = sound.Get();
    if (!s) {
        co_return;
    }
    if (s->IsPlaying()) {
        s->Stop();
    }
    if (soundOn == 1) {
        s->Play();
    }
}

Sequence SoundManager::PlayClipDelayed(Ref<SoundSource> sound, float time) {
    co_await Seconds(time);
    if (SoundSource* s = sound.Get()) {
        s->Play();
    }
}

} // namespace game
