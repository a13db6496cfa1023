#pragma once

// Sprites as the game sees them: one SVG picture each, and the sprite resources (a folder of
// sprites, "MenuItems/diaper") loaded whole.

#include "engine/assets/Sprite.h"

namespace game {

using engine::LoadAllSprites;
using engine::Sprite;
using engine::SpritePtr;

} // namespace game
