#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

// Arranges the active children (those with a RectTransform) of its object inside the object's
// rectangle, in child order, on every layout pass. With fitWidth / fitHeight the object's own
// rectangle is resized (keeping its anchors) to what the children need, so a list refilled with
// fewer or more children keeps a content size that matches.
class LayoutGroup : public Component {
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    // 0 upper left, 1 upper centre, 2 upper right, 3 middle left, ... 8 lower right.
    int childAlignment = 0;
    bool fitWidth = false;
    bool fitHeight = false;

    static void Describe(TypeInfo<LayoutGroup>& t);

    void Arrange();
    void OnAttach() override;

protected:
    // Places the children given the group's own rectangle (already fitted).
    virtual Vec2 PreferredSize(const std::vector<RectTransform*>& children) const = 0;
    virtual void Place(const std::vector<RectTransform*>& children, const UiRect& self) = 0;
    float AlignX() const { return static_cast<float>(childAlignment % 3) * 0.5f; }
    float AlignY() const { return static_cast<float>(childAlignment / 3) * 0.5f; }
    // Puts a child with the given size at (x, y) from the group's top left corner (y down).
    static void PlaceChild(RectTransform& child, float x, float y, Vec2 size);

private:
    std::vector<RectTransform*> children_;
};

} // namespace engine
