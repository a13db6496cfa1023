#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A circle of `radius` local units around the offset. A scaled object scales the radius by the
// larger of its two world scales, so a squashed circle still covers all it shows.
class CircleCollider2D : public Collider2D {
public:
    using Super = Collider2D;
    float radius = 0.5f;

    static void Describe(TypeInfo<CircleCollider2D>& t);
    float WorldRadius() const;
    float DistanceTo(Vec2 worldPoint) const override;
};

} // namespace engine
