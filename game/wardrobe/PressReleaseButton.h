#pragma once

#include "game/platform/input.h"
#include "game/platform/scene.h"
#include "game/platform/ui.h"

#include <vector>

namespace game {

// A button that acts while it is held: calls its press bindings when the finger goes down on it
// and its release bindings when that finger is lifted, wherever it went meanwhile (the top
// menu's scroll arrows).
class PressReleaseButton : public Behaviour {
public:
    std::vector<engine::ButtonBinding> onPress;
    std::vector<engine::ButtonBinding> onRelease;

    static void Describe(TypeInfo<PressReleaseButton>& t);

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    void Call(const std::vector<engine::ButtonBinding>& bindings);
};

} // namespace game
