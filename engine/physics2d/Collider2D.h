#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// A 2D shape that overlap queries find. It sits on its object's layer (SceneObject::layer) and
// follows the object's world transform; `offset` is in the object's local units.
class Collider2D : public Component {
public:
    Vec2 offset;

    static void Describe(TypeInfo<Collider2D>& t);

    // The shape's centre in world units.
    Vec2 WorldCentre() const;
    // Distance in world units from a point to the nearest point of the shape (0 inside it).
    virtual float DistanceTo(Vec2 worldPoint) const = 0;

    void OnAttach() override;
    void OnDetach() override;

private:
    bool registered_ = false;
};

} // namespace engine
