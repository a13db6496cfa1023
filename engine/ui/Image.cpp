/*
 * Turns an image's settings into one draw item, and reads fill methods from scene data.
 * AppendDrawItems starts from the graphic's local rectangle, shrinks it for preserveAspect or
 * grows it for envelope, and then converts the result to screen corners. Animation ids that are
 * not the image's own go to Graphic.
 */
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

bool FieldCodec<FillMethod>::Read(const nlohmann::json& j, FillMethod& out, FieldContext&,
                                  std::string& err) {
    // A name's index is cast straight to the enum, so this order must match the enum's values.
    static const char* const kNames[] = {"None", "Horizontal", "Vertical", "Radial360"};
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v >= 0 && v <= 3) {
            out = static_cast<FillMethod>(v);
            return true;
        }
    } else if (j.is_string()) {
        for (int i = 0; i < 4; ++i) {
            if (j.get<std::string>() == kNames[i]) {
                out = static_cast<FillMethod>(i);
                return true;
            }
        }
    }
    // Reached by a number outside 0 to 3, an unknown name or another JSON type; out is left as it
    // was.
    err = "expected a fill method: None, Horizontal, Vertical or Radial360";
    return false;
}

void Image::Describe(TypeInfo<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Field("envelope", &Image::envelope);
}

int Image::AnimatedPropertyId(std::string_view name) const {
    if (name == "fillAmount") {
        return kFillAmount;
    }
    if (name == "sprite") {
        return kSprite;
    }
    return Graphic::AnimatedPropertyId(name);
}

void Image::SetAnimatedFloat(int id, float value) {
    if (id == kFillAmount) {
        fillAmount = value;
    } else {
        Graphic::SetAnimatedFloat(id, value);
    }
}

float Image::GetAnimatedFloat(int id) const {
    return id == kFillAmount ? fillAmount : Graphic::GetAnimatedFloat(id);
}

void Image::SetAnimatedSprite(int id, const std::shared_ptr<const Sprite>& s) {
    // Sprite keys come through here and not through the float setter, which would pass this id to
    // Graphic, where it has no effect.
    if (id == kSprite) {
        sprite = s;
    }
}

void Image::AppendDrawItems(DrawList& list, const DrawContext& ctx) const {
    float a = color.a * ctx.alpha;
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // An item that would show nothing is not added. The fill amount counts only when a fill method
    // is set.
    if (a <= 0 || (fillMethod != FillMethod::None && amount <= 0)) {
        return;
    }
    UiRect r = LocalRect();
    if (preserveAspect && sprite && sprite->size.x > 0 && sprite->size.y > 0 && r.w != 0 &&
        r.h != 0) {
        float aspect = sprite->size.x / sprite->size.y;
        // The longer side is cut back and the rest centred: a 200 x 100 sprite in a 400 x 400
        // rectangle becomes 400 x 200, moved up by 100.
        if (r.w / r.h > aspect) {
            float w = r.h * aspect;
            r.x += (r.w - w) / 2;
            r.w = w;
        } else {
            float h = r.w / aspect;
            r.y += (r.h - h) / 2;
            r.h = h;
        }
    }
    bool cut = false;
    PixelRect clip = ctx.clip;
    if (envelope && sprite && sprite->size.x > 0 && sprite->size.y > 0 && r.w != 0 && r.h != 0) {
        Vec2 c[4];
        // The clip must come from the rectangle before it grows below, or nothing would be cut
        // off. It is the upright box round the four corners, so for a rotated image it is larger
        // than the rectangle.
        ScreenCorners(ctx, r, c);
        float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
        float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
        float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        // Intersects with the clip already in force, so an envelope image cannot draw outside its
        // ancestors' clip.
        if (ctx.clipped) {
            x0 = std::max(x0, ctx.clip.x);
            y0 = std::max(y0, ctx.clip.y);
            x1 = std::min(x1, ctx.clip.x + ctx.clip.w);
            y1 = std::min(y1, ctx.clip.y + ctx.clip.h);
        }
        // Boxes that do not overlap would give a negative size; zero leaves an empty clip instead.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        cut = true;
        // The larger ratio covers both sides: a 100 x 100 sprite in a 400 x 300 rectangle scales
        // by 4 to 400 x 400, with 50 cut at top and bottom. The signs keep a negative width or
        // height mirrored.
        float k = std::max(std::abs(r.w) / sprite->size.x, std::abs(r.h) / sprite->size.y);
        float w = sprite->size.x * k * (r.w < 0 ? -1 : 1),
              h = sprite->size.y * k * (r.h < 0 ? -1 : 1);
        r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }
    DrawItem& d = list.Add();
    d.kind = sprite ? DrawItem::Kind::Sprite : DrawItem::Kind::SolidRect;
    d.sprite = sprite;
    ScreenCorners(ctx, r, d.corners);
    d.color = {color.r, color.g, color.b, a};
    d.fill = fillMethod;
    // Without a fill method the whole image shows, whatever fillAmount holds.
    d.fillAmount = fillMethod == FillMethod::None ? 1 : amount;
    d.fillOrigin = fillOrigin;
    d.fillClockwise = fillClockwise;
    d.clipped = ctx.clipped || cut;
    d.clip = clip;
    d.source = this;
}

} // namespace engine
