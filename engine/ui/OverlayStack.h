#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/Input.h"
#include "engine/ui/ScreenOverlay.h"

#include <memory>
#include <vector>

namespace engine {

class Runtime;

// The overlays above the game, as every backend sees them: the backend hands it the primary
// pointer and the back key (screen pixels, y down), and it gives each to the top overlay that
// wants it or else to the game's input. Drawn in the order added (the last on top); input goes
// top first. An overlay that comes up during the game's press cancels that press.
class OverlayStack {
public:
    explicit OverlayStack(Runtime& runtime) : runtime_(runtime) {}

    void Add(std::shared_ptr<ScreenOverlay> overlay);
    bool Empty() const { return overlays_.empty(); }

    // The screen the overlays are laid out on, in pixels.
    void SetScreen(Vec2 size);
    void Pointer(PointerSample::Kind kind, Vec2 point);
    void BackKey();
    // Unscaled seconds since the previous frame; call before the runtime's step.
    void Update(float dt);
    void AppendDrawItems(DrawList& list) const;
    // While true the game receives no pointer and no back key.
    bool BlocksInput() const;

private:
    void ToGame(PointerSample::Kind kind, Vec2 point);

    Runtime& runtime_;
    std::vector<std::shared_ptr<ScreenOverlay>> overlays_;
    Vec2 screen_{1920, 1080};
    Vec2 lastPointer_;
    // The press in progress belongs to an overlay, or to the game (gameHeld_), or to no one.
    ScreenOverlay* pressOwner_ = nullptr;
    bool gameHeld_ = false;
};

} // namespace engine
