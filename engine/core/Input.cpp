/*
 * Turns the samples queued since the last frame into this frame's list and its pressed, released
 * and moved flags, while position and held state carry over between frames.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::BeginFrame() {
    frame_.clear();
    pressedThisFrame_ = releasedThisFrame_ = movedThisFrame_ = false;
    for (const auto& s : queued_) {
        // Only the primary pointer is followed; other fingers are ignored.
        if (s.pointerId != 0) {
            continue;
        }
        frame_.push_back(s);
        switch (s.kind) {
        case PointerSample::Kind::Down:
            held_ = true;
            pressedThisFrame_ = true;
            break;
        case PointerSample::Kind::Move:
            // Compared with the last followed sample, so a Move that repeats the position does not
            // count as movement.
            if (!(s.position == position_)) {
                movedThisFrame_ = true;
            }
            break;
        case PointerSample::Kind::Up:
        case PointerSample::Kind::Cancel:
            held_ = false;
            releasedThisFrame_ = true;
            break;
        }
        position_ = s.position;
    }
    queued_.clear();
    backThisFrame_ = backQueued_;
    backQueued_ = false;
}

} // namespace engine
