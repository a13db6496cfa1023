/*
 * Turns down the pointer wherever it is; the position is not read.
 */
#include "game/mechanics/GraphicIgnoreRaycast.h"

namespace game {

bool GraphicIgnoreRaycast::AcceptsPointerHit(Vec2) const {
    return false;
}

} // namespace game
