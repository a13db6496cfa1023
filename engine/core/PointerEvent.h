#pragma once

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// What a pointer handler is told. Positions are in screen pixels, y up from the bottom edge.
struct PointerEvent {
    Vec2 position;
    Vec2 delta;         // movement since the previous pointer event
    Vec2 pressPosition; // where the press began
    int pointerId = 0;
    bool moving = false; // the pointer moved during this frame
    SceneObject* pressed = nullptr;
    SceneObject* hit = nullptr;
    bool IsMoving() const { return moving; }
};

enum PointerHandler : unsigned {
    kHandlesDown = 1u << 0,
    kHandlesUp = 1u << 1,
    kHandlesExit = 1u << 2,
    kHandlesClick = 1u << 3,
    kHandlesBeginDrag = 1u << 4,
    kHandlesDrag = 1u << 5,
    kHandlesEndDrag = 1u << 6,
    kHandlesEnter = 1u << 7,
};

} // namespace engine
