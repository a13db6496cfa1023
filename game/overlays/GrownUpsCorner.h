#pragma once

#include "game/overlays/Bedtime.h"
#include "game/overlays/ParentalGate.h"
#include "game/platform/overlay.h"
#include "game/platform/scene.h"

#include <string>
#include <vector>

namespace game {

// A small quiet button in the home screen's bottom left corner opens, behind the grown-ups'
// gate, a panel for grown-ups: the sound and the music switches, the play-time limit (off, 10,
// 20, 30 minutes; see Bedtime) and "Start again", which after a confirmation clears the
// wardrobe's unlock record and the daily reward. Everything is stored with the preferences at
// once. Words are fine here: the panel is for those who read.
class GrownUpsCorner : public ScreenOverlay {
public:
    GrownUpsCorner(Runtime& runtime, ParentalGate& gate, Bedtime& bedtime);

    static constexpr const char* kPictures[] = {"GrownUpsCorner/button", "GrownUpsCorner/choice",
                                                "ParentalGate/card", "HouseAdverts/close"};

    // The buttons of the panel, for the pointer (and tests) to find.
    enum class Control {
        Sound,
        Music,
        LimitOff,
        Limit10,
        Limit20,
        Limit30,
        StartAgain,
        ConfirmYes,
        ConfirmNo,
        Close
    };
    bool ButtonShown() const; // the quiet button on the home screen
    Vec2 ButtonCentre() const;
    bool IsOpen() const { return open_; }
    bool IsConfirming() const { return confirming_; }
    // Screen pixels; (-1, -1) when the control is not on the panel now.
    Vec2 ControlCentre(Control control) const;

    void Open();
    void Close();

    bool BlocksInput() const override { return open_; }
    bool WantsPress(Vec2 point) const override;
    void OnPointer(PointerSample::Kind kind, Vec2 point) override;
    bool OnBackKey() override;
    void AppendDrawItems(DrawList& list) const override;

private:
    struct Place {
        Control control;
        Vec2 centre; // UI units from the screen's centre
        Vec2 size;
    };
    std::vector<Place> Places() const;
    int ControlAt(Vec2 point) const; // index into Places(), or -1
    bool InButton(Vec2 point) const;
    void Press(Control control);
    std::string Label(Control control) const;
    bool Selected(Control control) const;

    Runtime& runtime_;
    ParentalGate& gate_;
    Bedtime& bedtime_;
    bool open_ = false;
    bool confirming_ = false;
    bool buttonPressed_ = false;
    int pressed_ = -1;
    SpritePtr button_, choice_, card_, close_;
};

} // namespace game
