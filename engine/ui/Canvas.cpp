/*
 * Derives the UI scale from the screen size and gives the canvas object its fixed world scale on
 * attaching. PixelsPerUnit is the base: the canvas size and the device insets are both divided by
 * it, so they agree in units.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

void Canvas::Describe(TypeInfo<Canvas>&) {}

float Canvas::PixelsPerUnit(Runtime& rt) {
    float w = static_cast<float>(std::max(1, rt.ScreenWidth()));
    float h = static_cast<float>(std::max(1, rt.ScreenHeight()));
    // The smaller ratio keeps both limits on screen: 1080 x 1920 gives min(1.78, 0.75) = 0.75, a
    // canvas of 1440 x 2560.
    return std::min(h / kReferenceHeight, w / kSafeWidth);
}

Vec2 Canvas::ScreenSize(Runtime& rt) {
    float w = static_cast<float>(std::max(1, rt.ScreenWidth()));
    float h = static_cast<float>(std::max(1, rt.ScreenHeight()));
    float k = PixelsPerUnit(rt);
    return {w / k, h / k};
}

Canvas::Insets Canvas::SafeInsets(Runtime& rt) {
    float k = PixelsPerUnit(rt);
    const Runtime::Insets& device = rt.ScreenInsets();
    Vec2 size = ScreenSize(rt);
    // A 19.5:9 or wider phone has its camera in the screen; the 16:9 reference has no inset.
    float side = std::clamp((size.x - 1920) / 2, 0.0f, kWideScreenSideInset);
    // At 2340 x 1080 the side is min(210, 132) = 132, and a larger device inset wins.
    return {std::max(device.left / k, side), device.top / k, std::max(device.right / k, side),
            device.bottom / k};
}

void Canvas::OnAttach() {
    SceneObject* o = Object();
    // A nested canvas keeps its position but is still rescaled below.
    if (!o->Parent()) {
        o->SetLocalPosition({0, 0, 0});
    }
    float s = 1 / kUnitsPerWorldUnit;
    o->SetLocalScale({s, s, 1});
    if (auto* rt = FindExact<RectTransform>(o)) {
        rt->SetIsCanvas(true);
    }
    UiSystem::Ensure(World());
}

} // namespace engine
