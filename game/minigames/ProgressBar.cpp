#include "game/minigames/ProgressBar.h"

namespace game {

void ProgressBar::Describe(TypeInfo<ProgressBar>& t) {
    t.Field("ProgressBarFill", &ProgressBar::ProgressBarFill);
    t.Field("Value", &ProgressBar::Value);
    t.Method("SmoothUpdateProgres", &ProgressBar::SmoothUpdateProgres);
}

void ProgressBar::OnCreate() {
    if (Image* fill = ProgressBarFill.Get()) {
        fill->fillAmount = Value;
    }
    // Every minigame starts with an empty bar.
    SetProgress(0, false);
}

void ProgressBar::SetProgress(float value, bool bSmoothChange) {
    if (value > 1) {
        value = 1;
    } else if (value <= 0) {
        value = 0;
    }
    Value = value;
    if (!bSmoothChange) {
        // A smooth change still running is left alone: its next step finds the fill at the
        // target, snaps and ends.
        if (Image* fill = ProgressBarFill.Get()) {
            fill->fillAmount = Value;
        }
        return;
    }
    StopSequence("SmoothUpdateProgres");
    StartSequence("SmoothUpdateProgres", SmoothUpdateProgres());
}

Sequence ProgressBar::SmoothUpdateProgres() {
    Ref<Image> fill = ProgressBarFill;
    if (!fill) {
        co_return;
    }
    // The direction is chosen once, at the start.
    if (fill->fillAmount < Value) {
        while (fill && fill->fillAmount < Value) {
            co_await NextFixedStep();
            if (fill) {
                fill->fillAmount += kRiseRate * World().fixedDeltaTime;
            }
        }
    } else {
        while (fill && fill->fillAmount > Value) {
            co_await NextFixedStep();
            if (fill) {
                fill->fillAmount -= kFallRate * World().fixedDeltaTime;
            }
        }
    }
    if (fill) {
        fill->fillAmount = Value;
    }
}

} // namespace game
