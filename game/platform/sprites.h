#pragma once

// Sprites as the game sees them: one SVG picture each, and the sprite resources (a folder of
// sprites, "MenuItems/diaper") loaded whole.

#include "engine/assets/Sprite.h"
#include "engine/core/TypeInfo.h"

#include <cstddef>
#include <vector>

namespace game {

using engine::LoadAllSprites;
using engine::Sprite;
using engine::SpritePtr;

// A sprite array set in a scene file: either a sprite resource name ("baby/Baby1": every sprite
// of that folder, in natural order) or a list of sprite names.
struct SpriteArray {
    std::vector<SpritePtr> sprites;
    size_t size() const { return sprites.size(); }
    bool empty() const { return sprites.empty(); }
    const SpritePtr& operator[](size_t i) const { return sprites[i]; }
};

} // namespace game

template <> struct engine::FieldCodec<game::SpriteArray> {
    static constexpr bool kIsReference = false;
    // A sprite resource name or a list of sprite names.
    static bool Read(const nlohmann::json& j, game::SpriteArray& out, FieldContext& ctx,
                     std::string& err);
};
