#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

#include <cstdint>

namespace engine {

// A rectangle in a UI object's own space, measured from its pivot (UI units, y up).
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + w, y + h}; }
    Vec2 Size() const { return {w, h}; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool operator==(const UiRect&) const = default;
};

// The anchored position as a scene file gives it: applied to the object's local position once,
// when the component joins the scene. Copies of a live object keep the copied local position.
struct AnchoredPositionField {
    Vec2 value;
    bool pending = false;
};
template <> struct FieldCodec<AnchoredPositionField> {
    static constexpr bool kIsReference = false;
    static bool Read(const nlohmann::json& j, AnchoredPositionField& out, FieldContext& ctx,
                     std::string& err) {
        out.pending = FieldCodec<Vec2>::Read(j, out.value, ctx, err);
        return out.pending;
    }
};

enum class RectAxis { Horizontal, Vertical };

// Layout of a UI object inside its parent's rectangle: anchors (a point, or a stretch when min
// and max differ), pivot, anchored position and size delta, as UI designers know them.
//
// The object's local position stays the one truth for where it is: game code moves dragged
// things by setting world positions, and that must stick. The anchored position is a view onto
// the local position, measured from the parent's anchor reference point. When the parent's
// rectangle changes (a screen resize), the layout pass keeps the anchored position and moves the
// local one, so stretched children keep filling and corner-anchored ones keep their corner.
class RectTransform : public Component {
public:
    static void Describe(TypeInfo<RectTransform>& t);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    // Each setter keeps the anchored position (the object moves with its new anchor point).
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);

    // Edges relative to the anchor corners (both zero with stretch anchors: fill the parent).
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Anchors 0..1 on both axes with zero offsets.
    void StretchToParent();
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in the object's own space, relative to the pivot.
    UiRect Rect() const;
    Vec2 Size() const { return Rect().Size(); }
    // Bottom left, top left, top right, bottom right, in world space.
    void GetWorldCorners(Vec3 out[4]) const;

    // The rectangle of the parent this object is laid out in (the canvas's for its children).
    UiRect ParentRect() const;
    // The layout pass: follow a change of the parent's rectangle (see the class comment).
    void SyncWithParent();

    // Set by the canvas on its own rectangle, and by scroll views on their viewport.
    void SetIsCanvas(bool v) { isCanvas_ = v; }
    // A child of the canvas laid out in the screen's safe area (the canvas less the edges a
    // notch or rounded corners may hide) instead of the whole canvas: the interface anchored to
    // the screen's edges. Backgrounds keep filling the whole canvas.
    bool UsesSafeArea() const { return safeArea_; }
    void SetUsesSafeArea(bool v) { safeArea_ = v; }
    bool IsCanvas() const { return isCanvas_; }
    void SetClipsChildren(bool v) { clipsChildren_ = v; }
    bool ClipsChildren() const { return clipsChildren_; }

    int AnimatedPropertyId(std::string_view name) const override;
    void SetAnimatedFloat(int id, float value) override;
    float GetAnimatedFloat(int id) const override;

    void OnAttach() override;

private:
    Vec2 AnchorReference(const UiRect& parent) const;
    void Recache();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    AnchoredPositionField anchored_;
    bool isCanvas_ = false;
    bool safeArea_ = false;
    bool clipsChildren_ = false;
    bool cached_ = false;
    uint64_t cachedParent_ = 0;
    UiRect cachedParentRect_;
};

} // namespace engine
