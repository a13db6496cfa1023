/*
 * Places children in a row by their current sizes. PreferredSize and Place add up the same widths
 * and gaps, so a group fitted to its children has no width left over to align.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

namespace engine {

void HorizontalLayoutGroup::Describe(TypeInfo<HorizontalLayoutGroup>& t) {
    t.Field("spacing", &HorizontalLayoutGroup::spacing);
}

Vec2 HorizontalLayoutGroup::PreferredSize(const std::vector<RectTransform*>& children) const {
    float w = 0, h = 0;
    for (auto* c : children) {
        Vec2 s = c->Size();
        w += s.x;
        h = std::max(h, s.y);
    }
    // size() is unsigned, so size() - 1 would wrap round for an empty list.
    if (!children.empty()) {
        w += spacing * static_cast<float>(children.size() - 1);
    }
    return {paddingLeft + paddingRight + w, paddingTop + paddingBottom + h};
}

void HorizontalLayoutGroup::Place(const std::vector<RectTransform*>& children, const UiRect& self) {
    float total = 0;
    for (auto* c : children) {
        total += c->Size().x;
    }
    if (!children.empty()) {
        total += spacing * static_cast<float>(children.size() - 1);
    }
    // Leftover width times the alignment factor: 500 wide with no padding, children totalling 300
    // and a factor of 0.5 start at x = 100.
    float x = paddingLeft + (self.w - paddingLeft - paddingRight - total) * AlignX();
    float availH = self.h - paddingTop - paddingBottom;
    for (auto* c : children) {
        Vec2 s = c->Size();
        // Height is aligned for each child separately, as their heights may differ.
        PlaceChild(*c, x, paddingTop + (availH - s.y) * AlignY(), s);
        x += s.x + spacing;
    }
}

} // namespace engine
