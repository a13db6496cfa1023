#pragma once

#include "game/platform/scene.h"
#include "game/platform/ui.h"

namespace game {

// The minigame's progress bar: keeps a target between 0 and 1 and shows it at once or moves
// the visible fill towards it, rising at 0.25 and falling at 0.5 of its length per second.
class ProgressBar : public Behaviour {
public:
    Ref<Image> ProgressBarFill;
    float Value = 0;

    static constexpr float kRiseRate = 0.25f;
    static constexpr float kFallRate = 0.5f;

    static void Describe(TypeInfo<ProgressBar>& t);
    void OnCreate() override;

    void SetProgress(float value, bool bSmoothChange);
    // The smooth change, in the rhythm of the fixed step; started and stopped by this name.
    Sequence SmoothUpdateProgres();
};

} // namespace game
