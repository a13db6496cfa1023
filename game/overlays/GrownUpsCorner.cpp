/*
 * Draws a button on the home scene and, once the gate has been passed, a panel whose controls
 * change settings directly. Places is the single source of the panel's layout: drawing, hit
 * testing and ControlCentre all read it, so what is seen and what can be pressed stay together. A
 * pointer press is remembered on Down and acted on at Up, where Press carries out the control's
 * effect. The panel has two forms, chosen by confirming_, and no copy of the settings is kept
 * here: labels and highlights are read from their owners at each draw.
 */
#include "game/overlays/GrownUpsCorner.h"

#include "game/platform/preferences.h"
#include "game/screens/HomeScene.h"
#include "game/services/DailyRewards.h"
#include "game/services/SoundManager.h"
#include "game/state/GameData.h"
#include "game/state/MenuItems.h"

#include <cmath>

namespace game {

namespace {
constexpr Vec2 kCardSize{1120, 780};
constexpr float kButtonDiameter = 110;
constexpr float kButtonInset = 80; // from the bottom left corner, UI units
constexpr float kCloseDiameter = 110;
constexpr Color kDim{0.10f, 0.12f, 0.20f, 0.6f};
constexpr Color kInk{0.30f, 0.24f, 0.36f, 1};
constexpr Color kOn{0.55f, 0.85f, 0.55f, 1};
constexpr Color kOff{0.92f, 0.90f, 0.93f, 1};

} // namespace

// The runtime, the gate and the bedtime overlay are held by reference, so they must outlive this
// object.
GrownUpsCorner::GrownUpsCorner(Runtime& runtime, ParentalGate& gate, Bedtime& bedtime)
    : runtime_(runtime), gate_(gate), bedtime_(bedtime),
      button_(OverlaySprite("GrownUpsCorner/button")),
      choice_(OverlaySprite("GrownUpsCorner/choice")), card_(OverlaySprite("ParentalGate/card")),
      close_(OverlaySprite("HouseAdverts/close")) {}

bool GrownUpsCorner::ButtonShown() const {
    return !open_ && !gate_.IsShown() && !bedtime_.Asleep() && runtime_.SceneName() == "HomeScene";
}

Vec2 GrownUpsCorner::ButtonCentre() const {
    // Clear of a home bar or a notch the device reports (screen pixels, y down).
    const Runtime::Insets& in = runtime_.ScreenInsets();
    // The inset is measured from the edge in UI units and scaled to pixels, while the device's
    // insets are already pixels and are added unscaled. At a scale of 0.5 with no insets, x is 40.
    return Vec2{kButtonInset * Scale() + in.left,
                (UiScreen().y - kButtonInset) * Scale() - in.bottom};
}

bool GrownUpsCorner::InButton(Vec2 point) const {
    return (point - ButtonCentre()).Length() <= kButtonDiameter * 0.5f * Scale();
}

// An index into this list is what ControlAt returns and pressed_ holds, so the order matters.
// Indexes 0 to 6 are the same in both forms of the panel; index 7 is Start again normally and the
// confirmation's Yes while confirming_ is set.
std::vector<GrownUpsCorner::Place> GrownUpsCorner::Places() const {
    using C = Control;
    std::vector<Place> places = {{C::Sound, {240, -190}, {300, 100}},
                                 {C::Music, {240, -70}, {300, 100}},
                                 {C::LimitOff, {30, 50}, {130, 100}},
                                 {C::Limit10, {170, 50}, {130, 100}},
                                 {C::Limit20, {310, 50}, {130, 100}},
                                 {C::Limit30, {450, 50}, {130, 100}},
                                 {C::Close, {500, -330}, {kCloseDiameter, kCloseDiameter}}};
    if (confirming_) {
        places.push_back({C::ConfirmYes, {-160, 275}, {280, 100}});
        places.push_back({C::ConfirmNo, {160, 275}, {280, 100}});
    } else {
        places.push_back({C::StartAgain, {0, 200}, {420, 100}});
    }
    return places;
}

Vec2 GrownUpsCorner::ControlCentre(Control control) const {
    if (open_) {
        for (const Place& p : Places()) {
            if (p.control == control) {
                // Places are offsets from the screen's middle in UI units, so the middle is added
                // before scaling to pixels; ControlAt does the reverse.
                return (UiScreen() * 0.5f + p.centre) * Scale();
            }
        }
    }
    return {-1, -1};
}

int GrownUpsCorner::ControlAt(Vec2 point) const {
    Vec2 p = ToUi(point) - UiScreen() * 0.5f;
    std::vector<Place> places = Places();
    for (size_t i = 0; i < places.size(); ++i) {
        Vec2 d = p - places[i].centre;
        // Half the size on either side of the centre, edges included: the Sound button, 300 wide
        // at x 240, takes x from 90 to 390.
        if (std::abs(d.x) <= places[i].size.x * 0.5f && std::abs(d.y) <= places[i].size.y * 0.5f) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GrownUpsCorner::Open() {
    open_ = true;
    // The panel starts in its plain form with nothing pressed, whatever state it was in before.
    confirming_ = false;
    pressed_ = -1;
    Log("Grown-ups' corner: open");
}

void GrownUpsCorner::Close() {
    if (!open_) {
        return;
    }
    open_ = confirming_ = false;
    pressed_ = -1;
    // The home screen's own switch shows what was chosen here.
    if (HomeScene* home = FindComponent<HomeScene>(runtime_)) {
        home->ShowSoundIcon(SoundManager::soundOn == 1);
    }
    Log("Grown-ups' corner: closed");
}

bool GrownUpsCorner::WantsPress(Vec2 point) const {
    return open_ || (ButtonShown() && InButton(point));
}

void GrownUpsCorner::OnPointer(PointerSample::Kind kind, Vec2 point) {
    switch (kind) {
    case PointerSample::Kind::Down:
        // At most one of the two press states is set: the corner button counts only while the
        // panel is closed, the controls only while it is open.
        buttonPressed_ = !open_ && ButtonShown() && InButton(point);
        pressed_ = open_ ? ControlAt(point) : -1;
        break;
    case PointerSample::Kind::Move:
        break;
    case PointerSample::Kind::Up:
        // The release must also be on the button, and the button must still be showing, since the
        // scene may have changed or the baby fallen asleep during the press. Open runs only when
        // the gate calls the function given here, which captures this object.
        if (buttonPressed_ && InButton(point) && ButtonShown()) {
            gate_.AskThen("the grown-ups' corner", [this] { Open(); });
        } else if (open_ && pressed_ >= 0 && ControlAt(point) == pressed_) {
            Press(Places()[static_cast<size_t>(pressed_)].control);
        }
        buttonPressed_ = false;
        pressed_ = -1;
        break;
    case PointerSample::Kind::Cancel:
        buttonPressed_ = false;
        pressed_ = -1;
        break;
    }
}

bool GrownUpsCorner::OnBackKey() {
    if (!open_) {
        return false;
    }
    // Back undoes one step at a time: first the confirmation, then the panel itself. A closed
    // panel returns false, leaving the key unused here.
    if (confirming_) {
        confirming_ = false;
    } else {
        Close();
    }
    return true;
}

void GrownUpsCorner::Press(Control control) {
    SoundManager* sm = SoundManager::Instance();
    switch (control) {
    case Control::Sound:
        // Only the value 1 counts as on, so any other value switches to 1. The switch is changed
        // and stored even when there is no SoundManager instance to apply it to.
        SoundManager::soundOn = SoundManager::soundOn == 1 ? 0 : 1;
        if (sm) {
            if (SoundManager::soundOn == 1) {
                sm->UnmuteAllSounds();
                // The click comes after unmuting; played before, it would fall while the sounds
                // are still muted.
                sm->Play_ButtonClick();
            } else {
                sm->MuteAllSounds();
            }
        }
        SoundManager::StoreSwitches();
        break;
    case Control::Music:
        SoundManager::musicOn = SoundManager::musicOn == 1 ? 0 : 1;
        if (sm) {
            if (SoundManager::musicOn == 1) {
                sm->Play_Music();
            } else {
                sm->Stop_Music();
            }
        }
        SoundManager::StoreSwitches();
        break;
    case Control::LimitOff:
    case Control::Limit10:
    case Control::Limit20:
    case Control::Limit30:
        // Relies on the four limit controls being consecutive and in the order of kLimits: Limit20
        // is two after LimitOff, which picks kLimits[2], 20 minutes. A new limit has to be added
        // to both in the same position.
        Bedtime::SetLimit(
            Bedtime::kLimits[static_cast<int>(control) - static_cast<int>(Control::LimitOff)]);
        break;
    case Control::StartAgain:
        confirming_ = true;
        break;
    case Control::ConfirmYes:
        // The wardrobe starts locked again and the daily reward from its first day.
        Preferences::DeleteKey("Data1");
        Preferences::DeleteKey("LevelReward");
        Preferences::DeleteKey("VremeIzlaska");
        Preferences::Save();
        // Deleting the stored keys does not touch values already in memory, so these are reset as
        // well. The keys are removed and saved first, and mitd is emptied before GetUnlocekedItems
        // runs.
        MenuItems::mitd.clear();
        GameData::GetUnlocekedItems();
        DailyRewards::LevelReward = 0;
        Log("Grown-ups' corner: started again");
        confirming_ = false;
        break;
    case Control::ConfirmNo:
        confirming_ = false;
        break;
    case Control::Close:
        Close();
        break;
    }
}

std::string GrownUpsCorner::Label(Control control) const {
    switch (control) {
    case Control::Sound:
        return SoundManager::soundOn == 1 ? "On" : "Off";
    case Control::Music:
        return SoundManager::musicOn == 1 ? "On" : "Off";
    case Control::LimitOff:
        return "Off";
    case Control::Limit10:
        return "10 min";
    case Control::Limit20:
        return "20 min";
    case Control::Limit30:
        return "30 min";
    case Control::StartAgain:
        return "Start again";
    case Control::ConfirmYes:
        return "Yes, clear";
    case Control::ConfirmNo:
        return "No";
    case Control::Close:
        // The close control is drawn as a picture alone and has no words.
        return "";
    }
    return "";
}

bool GrownUpsCorner::Selected(Control control) const {
    switch (control) {
    case Control::Sound:
        return SoundManager::soundOn == 1;
    case Control::Music:
        return SoundManager::musicOn == 1;
    case Control::LimitOff:
    case Control::Limit10:
    case Control::Limit20:
    case Control::Limit30:
        // Bedtime::Limit returns 0 for a stored value that is not a choice, so exactly one of the
        // four limit buttons is highlighted, Off in that case.
        return Bedtime::Limit() ==
               Bedtime::kLimits[static_cast<int>(control) - static_cast<int>(Control::LimitOff)];
    default:
        return false;
    }
}

void GrownUpsCorner::AppendDrawItems(DrawList& list) const {
    if (ButtonShown()) {
        float press = buttonPressed_ ? 0.92f : 1.0f;
        // ButtonCentre is in pixels for hit testing, while pictures are placed in UI units, hence
        // the division by the scale.
        AddPicture(list, button_, ButtonCentre() / Scale(),
                   Vec2{kButtonDiameter, kButtonDiameter} * press, {1, 1, 1, 0.8f});
    }
    if (!open_) {
        return;
    }
    Vec2 ui = UiScreen(), c = ui * 0.5f;
    AddRect(list, c, ui, kDim);
    AddPicture(list, card_, c, kCardSize, {1, 1, 1, 1});
    AddText(list, "Grown-ups' corner", c + Vec2{0, -310}, {800, 80}, 56, kInk);
    AddText(list, "Sound", c + Vec2{-280, -190}, {440, 100}, 44, kInk, 0);
    AddText(list, "Music", c + Vec2{-280, -70}, {440, 100}, 44, kInk, 0);
    AddText(list, "Play time", c + Vec2{-280, 50}, {440, 100}, 44, kInk, 0);
    if (confirming_) {
        AddText(list, "Clear the wardrobe and the daily reward?", c + Vec2{0, 175}, {1000, 80}, 40,
                kInk);
    }
    std::vector<Place> places = Places();
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        // Only the picture shrinks while pressed; the area ControlAt tests keeps its full size.
        float press = static_cast<int>(i) == pressed_ ? 0.94f : 1.0f;
        if (p.control == Control::Close) {
            AddPicture(list, close_, c + p.centre, p.size * press, {1, 1, 1, 1});
            continue;
        }
        // Buttons that are not switches or limits are never selected, so they take the kOff
        // colour.
        AddPicture(list, choice_, c + p.centre, p.size * press).color =
            Selected(p.control) ? kOn : kOff;
        // The limit buttons are 130 wide and get the smaller text; the others are at least 280
        // wide.
        AddText(list, Label(p.control), c + p.centre, p.size, p.size.x < 200 ? 34 : 42, kInk);
    }
}

} // namespace game
