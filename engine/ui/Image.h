#pragma once

#include "engine/assets/Assets.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Scene files may name a fill method by number or by name ("Radial360").
template <> struct FieldCodec<FillMethod> {
    static constexpr bool kIsReference = false;
    static bool Read(const nlohmann::json& j, FillMethod& out, FieldContext&, std::string& err);
};

// A sprite drawn in the object's rectangle, tinted by its colour; with no sprite, a solid
// rectangle of the colour. A fill method other than None shows only fillAmount (0..1) of it.
class Image : public Graphic {
public:
    using Super = Graphic;

    std::shared_ptr<const Sprite> sprite;
    FillMethod fillMethod = FillMethod::None;
    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    // Fit the sprite inside the rectangle without stretching it.
    bool preserveAspect = false;
    // Cover the whole rectangle without stretching the sprite: scaled alike both ways until it
    // fills it, centred, and cut to the rectangle. A background that fills the screen keeps its
    // proportions on every screen shape.
    bool envelope = false;

    static void Describe(TypeInfo<Image>& t);

    // The graphic properties and "fillAmount"; "sprite" for sprite keys.
    int AnimatedPropertyId(std::string_view name) const override;
    void SetAnimatedFloat(int id, float value) override;
    float GetAnimatedFloat(int id) const override;
    void SetAnimatedSprite(int id, const std::shared_ptr<const Sprite>& s) override;

    void AppendDrawItems(DrawList& list, const DrawContext& ctx) const override;

protected:
    Vec2 NaturalSize() const override { return sprite ? sprite->size : Vec2{100, 100}; }

private:
    static constexpr int kFillAmount = kGraphicProps, kSprite = kGraphicProps + 1;
};

} // namespace engine
