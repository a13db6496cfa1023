/*
 * Answers circle queries by walking the list of colliders and testing state, then layer, then
 * distance, so the shape's own distance code runs last and only for candidates.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collider2D.h"

#include <algorithm>

namespace engine {

std::vector<Collider2D*> Physics2D::Overlap(Vec2 centre, float radius, int layerMask) const {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : colliders_) {
        if (!c->IsActiveAndEnabled()) {
            continue;
        }
        int layer = c->Object()->layer;
        // The range test must come before the shift, which is undefined for a negative count.
        if (layer < 0 || layer >= LayerMask::kMaxLayers ||
            (static_cast<unsigned>(layerMask) & (1u << layer)) == 0) {
            continue;
        }
        // A shape 1.0 away is no hit for radius 1.0, and radius 0 finds nothing.
        if (c->DistanceTo(centre) < radius) {
            hits.push_back(c);
        }
    }
    return hits;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 centre, float radius, int layerMask) {
    Runtime* rt = Runtime::Current();
    if (!rt) {
        return {};
    }
    return rt->System<Physics2D>().Overlap(centre, radius, layerMask);
}

void Physics2D::Remove(Collider2D* c) {
    auto it = std::find(colliders_.begin(), colliders_.end(), c);
    if (it != colliders_.end()) {
        colliders_.erase(it);
    }
}

} // namespace engine
