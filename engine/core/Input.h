#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

// Raw input as the backend reports it, in screen pixels with y up from the bottom edge.
struct PointerSample {
    enum class Kind : uint8_t { Down, Move, Up, Cancel } kind;
    Vec2 position;
    int pointerId = 0; // 0 is the mouse or the first finger
};

// The frame's input: filled by the backend before a frame, read by behaviours and the pointer
// router during the frame.
class Input {
public:
    void QueuePointer(PointerSample s) { queued_.push_back(s); }
    void QueueBackKey() { backQueued_ = true; }

    // Called by the runtime at the start of a frame.
    void BeginFrame();

    // Samples of this frame, for the pointer router.
    const std::vector<PointerSample>& FrameSamples() const { return frame_; }

    // Whether more than the primary pointer is taken (the engine's multi-touch switch). The
    // backends only ever report the primary pointer; this is kept for the game's switch.
    bool multiTouchEnabled = false;

    Vec2 PointerPosition() const { return position_; }
    bool PointerHeld() const { return held_; }
    bool PointerPressedThisFrame() const { return pressedThisFrame_; }
    bool PointerReleasedThisFrame() const { return releasedThisFrame_; }
    bool PointerMovedThisFrame() const { return movedThisFrame_; }
    // The back key (Escape, or the phone's back key) went down this frame.
    bool BackKeyDown() const { return backThisFrame_; }

private:
    std::vector<PointerSample> queued_;
    std::vector<PointerSample> frame_;
    bool backQueued_ = false;
    bool backThisFrame_ = false;
    Vec2 position_;
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool movedThisFrame_ = false;
};

} // namespace engine
