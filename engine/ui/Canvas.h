#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Runtime;

// The root of the UI: sits at the world origin (the centre of the camera's view), scaled so
// that 108 UI units make one world unit. Every screen shows at least the 4:3 safe region of
// 1440 x 1080 UI units round the centre: a screen wider than 4:3 keeps the height (1080 units)
// and shows more at the sides; a narrower one keeps the width (1440 units) and shows more above
// and below. At 1080p a UI unit is a pixel; world distances are UI distances / 108.
class Canvas : public Component {
public:
    static constexpr float kReferenceHeight = 1080;
    static constexpr float kSafeWidth = 1440;
    static constexpr float kUnitsPerWorldUnit = 108;
    // How far in from the left and right edges a wide screen (a phone) may be hidden by a notch
    // or a camera hole, in UI units, when the device does not say. A phone may be held either
    // way round, so both sides keep it. Screens up to 16:9 keep none.
    static constexpr float kWideScreenSideInset = 132;

    static void Describe(TypeInfo<Canvas>& t);

    // Screen pixels per UI unit.
    static float PixelsPerUnit(Runtime& rt);
    // The canvas rectangle's size in UI units for the runtime's current screen.
    static Vec2 ScreenSize(Runtime& rt);
    // How far in from each edge of the canvas the screen is safe to touch and see (UI units):
    // what the device reports, and at least the wide-screen side inset.
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    static Insets SafeInsets(Runtime& rt);

    void OnAttach() override;
};

} // namespace engine
