#pragma once

// 2D overlap queries as the game sees them: colliders on named layers and "every collider
// within a circle". An undefined layer name gives -1 and an empty mask, so a query on it finds
// nothing.

#include "engine/core/LayerMask.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace game {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::LayerMask;
using engine::Physics2D;

} // namespace game
