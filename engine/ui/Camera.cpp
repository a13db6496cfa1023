/*
 * Converts points between world units and screen pixels from a camera's position and half height.
 * Attached cameras register themselves in one shared list, and the first active one belonging to a
 * runtime supplies that runtime's main view. ViewOf reduces a camera, or none, to a position, a
 * size and a screen size, and the conversions all work from that result, so they share one scale.
 */
#include "engine/ui/Camera.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

struct View {
    Vec3 position{0, 0, -10};
    float size = Camera::kDefaultSize;
    float width = 1920, height = 1080;
};

// A null camera, or a size of zero or less, falls back to the default size; screen sides are held
// to at least 1 so the divisions stay finite.
View ViewOf(Runtime& rt, const Camera* cam) {
    View v;
    if (cam) {
        v.position = cam->Object()->Position();
        v.size = cam->orthographicSize > 0 ? cam->orthographicSize : Camera::kDefaultSize;
    }
    v.width = static_cast<float>(std::max(1, rt.ScreenWidth()));
    v.height = static_cast<float>(std::max(1, rt.ScreenHeight()));
    // Narrower than 4:3, the width of the 4:3 region is kept instead of the height.
    float aspect = v.width / v.height;
    // On a 1080 x 1920 screen the aspect is 0.5625, so size 5 becomes about 11.85 and the half
    // width stays 6.67, as at 4:3.
    if (aspect < Camera::kSafeAspect) {
        v.size *= Camera::kSafeAspect / aspect;
    }
    return v;
}

Camera* MainOf(Runtime* rt) {
    for (Camera* c : Cameras()) {
        if (&c->World() == rt && c->IsActiveAndEnabled()) {
            return c;
        }
    }
    return nullptr;
}
} // namespace

void Camera::Describe(TypeInfo<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize);
}

Camera* Camera::Main() {
    return MainOf(Runtime::Current());
}

void Camera::OnAttach() {
    Cameras().push_back(this);
    UiSystem::Ensure(World());
}

void Camera::OnDetach() {
    // The list holds plain pointers, so a detached camera must leave it.
    std::erase(Cameras(), this);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    View v = ViewOf(World(), this);
    float unitsPerPixel = 2 * v.size / v.height;
    return {v.position.x + (screen.x - v.width / 2) * unitsPerPixel,
            v.position.y + (screen.y - v.height / 2) * unitsPerPixel, v.position.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    View v = ViewOf(World(), this);
    float pixelsPerUnit = v.height / (2 * v.size);
    return {(world.x - v.position.x) * pixelsPerUnit + v.width / 2,
            (world.y - v.position.y) * pixelsPerUnit + v.height / 2, world.z - v.position.z};
}

Affine Camera::WorldToPixels(Runtime& rt) {
    View v = ViewOf(rt, MainOf(&rt));
    float k = v.height / (2 * v.size);
    Affine m;
    m.a = k;
    // Pixel y grows downward, hence the minus; the camera's own y lands on height / 2.
    m.d = -k;
    m.tx = v.width / 2 - v.position.x * k;
    m.ty = v.height / 2 + v.position.y * k;
    return m;
}

Vec3 Camera::ScreenToWorld(Runtime& rt, Vec2 screen) {
    Affine inv = WorldToPixels(rt).Inverse();
    float h = static_cast<float>(std::max(1, rt.ScreenHeight()));
    Vec3 w = inv.Apply({screen.x, h - screen.y, 0});
    w.z = 0;
    return w;
}

} // namespace engine
