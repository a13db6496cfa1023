#pragma once

#include "game/platform/scene.h"

namespace game {

// On a picture that must not catch the pointer: taps and drags pass through to whatever lies
// behind it (the curtains while the mosquitoes fly). Removing it makes the picture catch them
// again.
class GraphicIgnoreRaycast : public Behaviour {
public:
    bool AcceptsPointerHit(Vec2 screen) const override;
};

} // namespace game
