/*
 * Arranges the children of a layout object. Arrange gathers the usable children, optionally
 * resizes the group to the size the derived class asks for, and then has that class's Place
 * position them through PlaceChild.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutGroup::Describe(TypeInfo<LayoutGroup>& t) {
    t.Field("paddingLeft", &LayoutGroup::paddingLeft);
    t.Field("paddingRight", &LayoutGroup::paddingRight);
    t.Field("paddingTop", &LayoutGroup::paddingTop);
    t.Field("paddingBottom", &LayoutGroup::paddingBottom);
    t.Field("childAlignment", &LayoutGroup::childAlignment);
    t.Field("fitWidth", &LayoutGroup::fitWidth);
    t.Field("fitHeight", &LayoutGroup::fitHeight);
}

void LayoutGroup::OnAttach() {
    UiSystem::Ensure(World());
}

// Does nothing without a RectTransform on the group. Children that are inactive, destroyed or lack
// a RectTransform are skipped and leave no gap.
void LayoutGroup::Arrange() {
    RectTransform* self = FindExact<RectTransform>(Object());
    if (!self) {
        return;
    }
    children_.clear();
    // By index: Children() hands out a copy, and a layout pass must not allocate once warm.
    SceneObject* parent = Object();
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        SceneObject* ch = parent->Child(i);
        if (ch->ActiveSelf() && !ch->IsDestroyed()) {
            if (auto* rt = FindExact<RectTransform>(ch)) {
                children_.push_back(rt);
            }
        }
    }
    // Fitting comes before Place because Place is handed the group's rectangle, which must already
    // have the new size.
    if (fitWidth || fitHeight) {
        Vec2 want = PreferredSize(children_);
        if (fitWidth) {
            self->SetSizeWithCurrentAnchors(RectAxis::Horizontal, want.x);
        }
        if (fitHeight) {
            self->SetSizeWithCurrentAnchors(RectAxis::Vertical, want.y);
        }
    }
    Place(children_, self->Rect());
}

// x and y locate the child's top left corner, measured right and down from the group's.
void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, Vec2 size) {
    // Anchored at the group's top left corner, so the numbers read like the layout itself.
    if (!(child.AnchorMin() == Vec2{0, 1}) || !(child.AnchorMax() == Vec2{0, 1})) {
        child.SetAnchors({0, 1}, {0, 1});
    }
    child.SetSizeDelta(size);
    Vec2 pivot = child.Pivot();
    // The anchored position refers to the pivot, with y up: a 100 x 50 child with a central pivot
    // at x 10, y 20 gets (60, -45).
    child.SetAnchoredPosition({x + pivot.x * size.x, -(y + (1 - pivot.y) * size.y)});
}

} // namespace engine
