/*
 * Routes pointer samples and the back key through the overlays from last added to first, and
 * passes on to the game's input queue only what no overlay takes or blocks. Pointer decides at the
 * press who owns the gesture, and later samples follow that owner. Update and Pointer share the
 * record of a press held by the game, so it is ended just once.
 */
#include "engine/ui/OverlayStack.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

void OverlayStack::Add(std::shared_ptr<ScreenOverlay> overlay) {
    overlay->SetScreen(screen_);
    overlays_.push_back(std::move(overlay));
}

void OverlayStack::SetScreen(Vec2 size) {
    screen_ = size;
    for (auto& o : overlays_) {
        o->SetScreen(size);
    }
}

bool OverlayStack::BlocksInput() const {
    return std::any_of(overlays_.begin(), overlays_.end(),
                       [](auto& o) { return o->BlocksInput(); });
}

void OverlayStack::ToGame(PointerSample::Kind kind, Vec2 point) {
    // Overlays use y down, the game y up: on a screen 1080 high, y 100 becomes 980.
    runtime_.GetInput().QueuePointer({kind, {point.x, screen_.y - point.y}, 0});
}

void OverlayStack::Pointer(PointerSample::Kind kind, Vec2 point) {
    lastPointer_ = point;
    if (kind == PointerSample::Kind::Down) {
        pressOwner_ = nullptr;
        for (auto it = overlays_.rbegin(); !pressOwner_ && it != overlays_.rend(); ++it) {
            if ((*it)->WantsPress(point)) {
                pressOwner_ = it->get();
            }
        }
        if (pressOwner_) {
            pressOwner_->OnPointer(kind, point);
        } else if (!BlocksInput()) {
            gameHeld_ = true;
            ToGame(kind, point);
        }
        return;
    }
    bool ends = kind == PointerSample::Kind::Up || kind == PointerSample::Kind::Cancel;
    if (pressOwner_) {
        ScreenOverlay* owner = pressOwner_;
        if (ends) {
            // Cleared before the call, so the handler already sees the press as over.
            pressOwner_ = nullptr;
        }
        owner->OnPointer(kind, point);
        return;
    }
    // Moves reach the game even without a press, but a release or cancel only if the game got the
    // press.
    if (BlocksInput() || (kind != PointerSample::Kind::Move && !gameHeld_)) {
        return;
    }
    ToGame(kind, point);
    if (ends) {
        gameHeld_ = false;
    }
}

void OverlayStack::BackKey() {
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
        if ((*it)->OnBackKey()) {
            return;
        }
    }
    if (!BlocksInput()) {
        runtime_.GetInput().QueueBackKey();
    }
}

void OverlayStack::Update(float dt) {
    for (auto& o : overlays_) {
        o->Update(dt);
    }
    // Clearing the flag also makes Pointer drop the real release that follows this cancel.
    if (gameHeld_ && BlocksInput()) {
        gameHeld_ = false;
        ToGame(PointerSample::Kind::Cancel, lastPointer_);
    }
}

void OverlayStack::AppendDrawItems(DrawList& list) const {
    for (auto& o : overlays_) {
        o->AppendDrawItems(list);
    }
}

} // namespace engine
