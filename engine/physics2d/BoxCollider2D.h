#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A rectangle of `size` local units centred on the offset; it turns and scales with its object.
class BoxCollider2D : public Collider2D {
public:
    using Super = Collider2D;
    Vec2 size{1, 1};

    static void Describe(TypeInfo<BoxCollider2D>& t);
    float DistanceTo(Vec2 worldPoint) const override;
};

} // namespace engine
