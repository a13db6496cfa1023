#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A scroll view: the content rectangle moves inside the viewport (which clips it) when dragged,
// keeps gliding after a fling (inertia: the velocity falls by decelerationRate per second) and
// is kept inside its bounds: pulled back softly (elastic), stopped at the edge (clamped), or not
// at all (unrestricted). Normalised positions: 0 shows the left / bottom end, 1 the right / top.
class ScrollRect : public Behaviour {
public:
    enum Movement { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    // Clips the content; the scroll view's own rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    int movementType = Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Content units per second; settable (a held arrow button drives the list through it).
    Vec2 velocity;

    static void Describe(TypeInfo<ScrollRect>& t);

    // Setting a normalised position moves the content at once and stops the motion on that
    // axis. Values outside 0..1 move past the ends (the elastic rule then pulls back).
    float HorizontalNormalizedPosition() const;
    float VerticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    void StopMovement() { velocity = {0, 0}; }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnAfterFrame() override;
    void OnAttach() override;
    void OnDetach() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
    };
    RectTransform* View() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move (after moving by delta) to sit inside its bounds.
    Vec2 Offset(Vec2 delta) const;
    Vec2 PointerInContentSpace(Vec2 screen) const;
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 p);
    void SetNormalized(int axis, float v);
    float Normalized(int axis) const;

    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previous_;
    Ref<RectTransform> clipping_;
};

} // namespace engine
