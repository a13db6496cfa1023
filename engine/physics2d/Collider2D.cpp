/*
 * Places a collider's centre through its object's transform, and keeps the collider in the physics
 * system's list from attach to detach.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {

void Collider2D::Describe(TypeInfo<Collider2D>& t) {
    t.Field("offset", &Collider2D::offset);
}

Vec2 Collider2D::WorldCentre() const {
    return Object()->TransformPoint(Vec3(offset)).XY();
}

void Collider2D::OnAttach() {
    World().System<Physics2D>().Add(this);
    registered_ = true;
}

void Collider2D::OnDetach() {
    // Without an earlier attach there is nothing to take out.
    if (registered_) {
        World().System<Physics2D>().Remove(this);
        registered_ = false;
    }
}

} // namespace engine
