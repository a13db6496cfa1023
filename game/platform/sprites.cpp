/*
 * Fills a SpriteArray from scene JSON: a string loads a whole sprite resource, other values are
 * read as a list.
 */
#include "game/platform/sprites.h"

#include <nlohmann/json.hpp>

bool engine::FieldCodec<game::SpriteArray>::Read(const nlohmann::json& j, game::SpriteArray& out,
                                                 FieldContext& ctx, std::string& err) {
    if (j.is_string()) {
        return ctx.ReadAsset("sprites", j, &out.sprites, err);
    }
    return FieldCodec<std::vector<SpritePtr>>::Read(j, out.sprites, ctx, err);
}
