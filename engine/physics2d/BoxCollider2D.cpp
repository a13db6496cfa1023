#include "engine/physics2d/BoxCollider2D.h"

#include "engine/core/SceneObject.h"

#include <cmath>

namespace engine {

void BoxCollider2D::Describe(TypeInfo<BoxCollider2D>& t) {
    t.Field("size", &BoxCollider2D::size);
}

float BoxCollider2D::DistanceTo(Vec2 worldPoint) const {
    // Work in the box's own axes: the world matrix's columns are its axes scaled by the object's
    // world scale, so the half extents are measured along them in world units.
    const Affine& m = Object()->WorldMatrix();
    Vec2 ax{m.a, m.b}, ay{m.c, m.d};
    float lx = ax.Length(), ly = ay.Length();
    Vec2 d = worldPoint - WorldCentre();
    float hx = 0.5f * std::fabs(size.x) * lx, hy = 0.5f * std::fabs(size.y) * ly;
    float px = lx > 0 ? (d.x * ax.x + d.y * ax.y) / lx : 0;
    float py = ly > 0 ? (d.x * ay.x + d.y * ay.y) / ly : 0;
    float ox = std::fmax(std::fabs(px) - hx, 0.0f), oy = std::fmax(std::fabs(py) - hy, 0.0f);
    return std::sqrt(ox * ox + oy * oy);
}

} // namespace engine
