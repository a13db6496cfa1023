#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

#include <vector>

namespace engine {

class Collider2D;

// Overlap queries over the 2D colliders of the world. Colliders are kept in the order they
// joined the world, which is the order queries report them in (the first hit matters to the
// game: bubbles go under the first collider's parent).
class Physics2D : public RuntimeSystem {
public:
    explicit Physics2D(Runtime&) {}

    // Every active and enabled collider on a layer of `layerMask` that reaches strictly inside
    // the circle: its nearest point is closer to the centre than `radius`. Touching is not a
    // hit. A mask of 0 (for example from an undefined layer name) finds nothing.
    std::vector<Collider2D*> Overlap(Vec2 centre, float radius, int layerMask) const;
    // The same on the current runtime; nothing when there is none.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius,
                                                     int layerMask = kAllLayers);

    static constexpr int kAllLayers = -1;

    void Add(Collider2D* c) { colliders_.push_back(c); }
    void Remove(Collider2D* c);
    size_t ColliderCount() const { return colliders_.size(); }

private:
    std::vector<Collider2D*> colliders_;
};

} // namespace engine
