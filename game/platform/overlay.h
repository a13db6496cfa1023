#pragma once

// The overlays above every scene as the game sees them: what an overlay is (it takes the
// pointer and the back key before the game and adds its own draw items), the stack a backend
// feeds, and the draw items. The names are the runtime's own, brought into the game's namespace.

#include "engine/core/DrawList.h"
#include "engine/core/Input.h"
#include "engine/ui/OverlayStack.h"
#include "engine/ui/ScreenOverlay.h"

namespace game {

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::FillMethod;
using engine::OverlayStack;
using engine::PointerSample;
using engine::ScreenOverlay;
using engine::SpritePtr;
using engine::Vec2;

} // namespace game
