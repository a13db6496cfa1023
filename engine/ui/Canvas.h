#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Runtime;

// The root of the UI: sits at the world origin (the centre of the camera's view), scaled so
// that 108 UI units make one world unit, and its rectangle is 1080 units high and as wide as the
// screen's aspect asks. At 1080p a UI unit is a pixel; world distances are UI distances / 108.
class Canvas : public Component {
public:
    static constexpr float kReferenceHeight = 1080;
    static constexpr float kUnitsPerWorldUnit = 108;

    static void Describe(TypeInfo<Canvas>& t);

    // The canvas rectangle's size in UI units for the runtime's current screen.
    static Vec2 ScreenSize(Runtime& rt);

    void OnAttach() override;
};

} // namespace engine
