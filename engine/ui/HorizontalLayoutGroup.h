#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children side by side, left to right, each keeping its own size.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    using Super = LayoutGroup;

    float spacing = 0;

    static void Describe(TypeInfo<HorizontalLayoutGroup>& t);

protected:
    Vec2 PreferredSize(const std::vector<RectTransform*>& children) const override;
    void Place(const std::vector<RectTransform*>& children, const UiRect& self) override;
};

} // namespace engine
