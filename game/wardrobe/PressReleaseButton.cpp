/*
 * Forwards pointer-down and pointer-up to two separate lists of bindings, sending each one's
 * method and argument by name in list order.
 */
#include "game/wardrobe/PressReleaseButton.h"

namespace game {

void PressReleaseButton::Describe(TypeInfo<PressReleaseButton>& t) {
    t.Field("onPress", &PressReleaseButton::onPress);
    t.Field("onRelease", &PressReleaseButton::onRelease);
}

void PressReleaseButton::Call(const std::vector<engine::ButtonBinding>& bindings) {
    for (const engine::ButtonBinding& b : bindings) {
        // A binding without a live target is skipped and the rest still run.
        if (SceneObject* o = b.target.Get()) {
            World().SendNamed(o, b.method, b.arg, Receiver::Required);
        }
    }
}

void PressReleaseButton::OnPointerDown(const PointerEvent&) {
    Call(onPress);
}

void PressReleaseButton::OnPointerUp(const PointerEvent&) {
    Call(onRelease);
}

} // namespace game
