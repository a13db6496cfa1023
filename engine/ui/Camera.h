#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Runtime;

// An orthographic camera looking along +z. Every screen shows the 4:3 region of the world that
// is 2 * orthographicSize units high: a screen of 4:3 or wider shows that height and more of
// the world sideways (match height); a narrower one shows that region's width and more above
// and below (match width). Screen points are pixels with y up from the bottom edge; their z is
// the depth in front of the camera.
class Camera : public Component {
public:
    static constexpr float kDefaultSize = 5;
    static constexpr float kSafeAspect = 4.0f / 3.0f;
    float orthographicSize = kDefaultSize;

    static void Describe(TypeInfo<Camera>& t);

    // The first active and enabled camera of the live runtime, or nullptr.
    static Camera* Main();

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // World units to screen pixels with y down (what a draw list holds), for the main camera of
    // this runtime or, without one, the standard view: at (0, 0, -10) with size 5.
    static Affine WorldToPixels(Runtime& rt);
    // Screen pixels (y up) to the world plane z = 0 through the same view.
    static Vec3 ScreenToWorld(Runtime& rt, Vec2 screen);

    void OnAttach() override;
    void OnDetach() override;
};

} // namespace engine
