/*
 * Turns a text component into one draw item carrying its corners, tint, string, pixel size and
 * clip, or into none when it is empty or fully transparent.
 */
#include "engine/ui/Text.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

void Text::Describe(TypeInfo<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignH", &Text::alignH);
    t.Field("alignV", &Text::alignV);
}

void Text::AppendDrawItems(DrawList& list, const DrawContext& ctx) const {
    float a = color.a * ctx.alpha;
    if (a <= 0 || text.empty()) {
        return;
    }
    DrawItem& d = list.Add();
    d.kind = DrawItem::Kind::Text;
    ScreenCorners(ctx, LocalRect(), d.corners);
    d.color = {color.r, color.g, color.b, a};
    d.text = text;
    // The font follows the object's scale and the screen, like the rectangle does.
    Affine m = ctx.worldToScreen * Object()->WorldMatrix();
    // Uses the on-screen length of one vertical unit: size 40 at 1.5 pixels per unit gives 60.
    d.fontPixels = fontSize * m.ApplyVector({0, 1}).Length();
    // Clamping comes before narrowing, since -1 would otherwise become 255.
    d.alignH = static_cast<uint8_t>(std::clamp(alignH, 0, 2));
    d.alignV = static_cast<uint8_t>(std::clamp(alignV, 0, 2));
    d.clipped = ctx.clipped;
    d.clip = ctx.clip;
    d.source = this;
}

} // namespace engine
