#pragma once

// Pointer and keys as the game sees them: pointer events for handlers, the main camera for
// turning screen points into the world, and the frame's input state.

#include "engine/core/Input.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"

namespace game {

using engine::Camera;
using engine::PointerEvent;

// The live runtime's input this frame. Screen positions are pixels with y up from the bottom.
struct Input {
    static engine::Input& Current() { return engine::Runtime::Current()->GetInput(); }
    // The primary pointer (mouse or first finger).
    static engine::Vec2 PointerPosition() { return Current().PointerPosition(); }
    static bool PointerHeld() { return Current().PointerHeld(); }
    static bool PointerPressedThisFrame() { return Current().PointerPressedThisFrame(); }
    static bool PointerReleasedThisFrame() { return Current().PointerReleasedThisFrame(); }
    // The back key (Escape, or the phone's back key) went down this frame.
    static bool BackKeyDown() { return Current().BackKeyDown(); }
    static bool MultiTouchEnabled() { return Current().multiTouchEnabled; }
    static void SetMultiTouchEnabled(bool on) { Current().multiTouchEnabled = on; }
};

} // namespace game
