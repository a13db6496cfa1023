/*
 * Gives UI graphics their shared colour, rectangle and animation access. LocalRect is the common
 * source of bounds: the hit test uses it directly, and drawing code can pass it to ScreenCorners
 * to get pixels. AnimatedPropertyId turns a name into the id that the float setter and getter
 * take.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Graphic::Describe(TypeInfo<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::OnAttach() {
    UiSystem::Ensure(World());
}

UiRect Graphic::LocalRect() const {
    if (auto* rt = FindExact<RectTransform>(Object())) {
        return rt->Rect();
    }
    // A natural size of 100 x 100 becomes a rectangle from -50 to 50 both ways.
    Vec2 s = NaturalSize();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

bool Graphic::ContainsWorldPoint(Vec3 world) const {
    // Testing in local space lets an upright rectangle check serve rotated and scaled objects too.
    Vec3 local = Object()->InverseTransformPoint(world);
    return LocalRect().Contains(local.XY());
}

void Graphic::ScreenCorners(const DrawContext& ctx, const UiRect& r, Vec2 out[4]) const {
    // Applied right to left: local to world, then world to screen. Local y points up, so the top
    // corners take r.y + r.h.
    Affine m = ctx.worldToScreen * Object()->WorldMatrix();
    out[0] = m.Apply({r.x, r.y + r.h, 0}).XY();
    out[1] = m.Apply({r.x + r.w, r.y + r.h, 0}).XY();
    out[2] = m.Apply({r.x + r.w, r.y, 0}).XY();
    out[3] = m.Apply({r.x, r.y, 0}).XY();
}

int Graphic::AnimatedPropertyId(std::string_view name) const {
    if (name == "color.r") {
        return kColorR;
    }
    if (name == "color.g") {
        return kColorG;
    }
    if (name == "color.b") {
        return kColorB;
    }
    if (name == "color.a") {
        return kColorA;
    }
    // Image passes names it does not know on to here, so -1 means neither class has the property.
    return -1;
}

void Graphic::SetAnimatedFloat(int id, float value) {
    switch (id) {
    case kColorR:
        color.r = value;
        break;
    case kColorG:
        color.g = value;
        break;
    case kColorB:
        color.b = value;
        break;
    case kColorA:
        color.a = value;
        break;
    default:
        break;
    }
}

float Graphic::GetAnimatedFloat(int id) const {
    switch (id) {
    case kColorR:
        return color.r;
    case kColorG:
        return color.g;
    case kColorB:
        return color.b;
    case kColorA:
        return color.a;
    default:
        return 0;
    }
}

} // namespace engine
