#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

bool FieldCodec<FillMethod>::Read(const nlohmann::json& j, FillMethod& out, FieldContext&,
                                  std::string& err) {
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
}
COMPONENT(Image)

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
    if (id == kSprite) {
        sprite = s;
    }
}

void Image::AppendDrawItems(DrawList& list, const DrawContext& ctx) const {
    float a = color.a * ctx.alpha;
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (a <= 0 || (fillMethod != FillMethod::None && amount <= 0)) {
        return;
    }
    UiRect r = LocalRect();
    if (preserveAspect && sprite && sprite->size.x > 0 && sprite->size.y > 0 && r.w != 0 &&
        r.h != 0) {
        float aspect = sprite->size.x / sprite->size.y;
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
    DrawItem& d = list.Add();
    d.kind = sprite ? DrawItem::Kind::Sprite : DrawItem::Kind::SolidRect;
    d.sprite = sprite;
    ScreenCorners(ctx, r, d.corners);
    d.color = {color.r, color.g, color.b, a};
    d.fill = fillMethod;
    d.fillAmount = fillMethod == FillMethod::None ? 1 : amount;
    d.fillOrigin = fillOrigin;
    d.fillClockwise = fillClockwise;
    d.clipped = ctx.clipped;
    d.clip = ctx.clip;
    d.source = this;
}

} // namespace engine
