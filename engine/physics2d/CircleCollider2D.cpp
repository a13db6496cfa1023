/*
 * Measures how far a world point lies outside a circle: the distance to the centre less the scaled
 * radius, and 0 inside.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::Describe(TypeInfo<CircleCollider2D>& t) {
    t.Field("radius", &CircleCollider2D::radius);
}

float CircleCollider2D::WorldRadius() const {
    Vec3 s = Object()->LossyScale();
    // Absolute values let a mirrored object, whose scale is negative, keep its size.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

float CircleCollider2D::DistanceTo(Vec2 worldPoint) const {
    float d = (worldPoint - WorldCentre()).Length() - WorldRadius();
    return std::max(d, 0.0f);
}

} // namespace engine
