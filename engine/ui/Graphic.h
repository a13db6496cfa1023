#pragma once

#include "engine/core/Component.h"
#include "engine/core/DrawList.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Something the UI draws in its object's rectangle: a colour, and whether it takes pointer hits.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    static void Describe(TypeInfo<Graphic>& t);

    // The rectangle drawn and hit, in the object's own space: its RectTransform's, or else a
    // natural size centred on the object.
    UiRect LocalRect() const;
    // Whether a world point lies in the rectangle (the pointer hit test, before refusals).
    bool ContainsWorldPoint(Vec3 world) const;

    // "color.r", "color.g", "color.b", "color.a".
    int AnimatedPropertyId(std::string_view name) const override;
    void SetAnimatedFloat(int id, float value) override;
    float GetAnimatedFloat(int id) const override;
    void OnAttach() override;

protected:
    virtual Vec2 NaturalSize() const { return {100, 100}; }
    // The quad corners (top left, top right, bottom right, bottom left) of a local rectangle,
    // in screen pixels.
    void ScreenCorners(const DrawContext& ctx, const UiRect& r, Vec2 out[4]) const;
    static constexpr int kColorR = 0, kColorG = 1, kColorB = 2, kColorA = 3, kGraphicProps = 4;
};

} // namespace engine
