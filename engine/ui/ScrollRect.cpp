/*
 * Moves a content rectangle in response to drags and to its own velocity, with every position
 * expressed in the content's parent space. A drag stores the pointer and content positions at its
 * start, and each drag event places the content relative to that pair. The per-frame step then
 * glides, springs back or clamps while no drag is active, and measures velocity while one is. Both
 * paths rely on Offset, which compares the view box with the content box and returns the
 * correction needed. The normalised positions are read and written through the same two boxes.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Critically damped approach of `target` within about smoothTime seconds; `speed` carries over
// between frames.
float SmoothApproach(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x), so the result stays between 0 and 1 and a long frame cannot make the
    // motion blow up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the result has passed the target from either side: from 0 towards 10, a result of
    // 10.2 makes both comparisons true and is snapped to 10.
    if ((target - current > 0) == (out > target)) {
        out = target; // never overshoot
        speed = 0;
    }
    return out;
}

// The drag resistance past an edge: the further out, the less the content follows.
float RubberBand(float overStretch, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    // Grows towards viewSize without reaching it. In a view of 400, a stretch of 100 gives k of
    // about 0.121 and a result of about 48.
    float k = 1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}
} // namespace

void ScrollRect::Describe(TypeInfo<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("movementType", &ScrollRect::movementType);
    t.Field("elasticity", &ScrollRect::elasticity);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate);
    t.Field("velocity", &ScrollRect::velocity);
}

void ScrollRect::OnAttach() {
    UiSystem::Ensure(World());
    if (RectTransform* v = View()) {
        v->SetClipsChildren(true);
        // Remembers which rectangle was switched to clipping, so OnDetach resets that one even if
        // viewport has been reassigned since.
        clipping_.Reset(v);
    }
}

void ScrollRect::OnDetach() {
    if (RectTransform* v = clipping_.Get()) {
        v->SetClipsChildren(false);
    }
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return FindExact<RectTransform>(Object());
}

Vec2 ScrollRect::ContentPosition() const {
    return content ? content->Object()->LocalPosition().XY() : Vec2{};
}

// Needs content to be set, unlike ContentPosition, which falls back to zero. The depth is kept,
// and an unchanged position is not written again.
void ScrollRect::SetContentPosition(Vec2 p) {
    SceneObject* o = content->Object();
    Vec3 lp = o->LocalPosition();
    if (!(lp.XY() == p)) {
        o->SetLocalPosition({p.x, p.y, lp.z});
    }
}

// Bounds are measured in the content's parent space, where the content's local position lives.
ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = View();
    if (!v || !content) {
        return {};
    }
    Vec3 corners[4];
    v->GetWorldCorners(corners);
    SceneObject* parent = content->Object()->Parent();
    // Starts inside out so that the first corner replaces both limits.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (auto& c : corners) {
        Vec2 p = parent ? parent->InverseTransformPoint(c).XY() : c.XY();
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    if (!content) {
        return {};
    }
    UiRect r = content->Rect();
    SceneObject* o = content->Object();
    Vec3 s = o->LocalScale();
    Vec2 lp = o->LocalPosition().XY();
    Vec2 a{lp.x + r.x * s.x, lp.y + r.y * s.y};
    Vec2 b{lp.x + (r.x + r.w) * s.x, lp.y + (r.y + r.h) * s.y};
    // A negative scale swaps the two corners, so they are sorted again per axis.
    Bounds out{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    // Content smaller than the view counts as view-sized around its pivot, so it rests where
    // its pivot puts it instead of sliding between the edges.
    Bounds view = ViewBounds();
    Vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(view.Size(), axis) - At(out.Size(), axis);
        if (excess > 0) {
            // Splits the missing size by pivot: content of 300 in a view of 400 with pivot 0.5
            // grows by 50 on each side, while pivot 1 puts all 100 on the low side.
            At(out.min, axis) -= excess * At(pivot, axis);
            At(out.max, axis) += excess * (1 - At(pivot, axis));
        }
    }
    return out;
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == Unrestricted || !content) {
        return offset;
    }
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
            continue;
        }
        float min = At(c.min, axis) + At(delta, axis);
        float max = At(c.max, axis) + At(delta, axis);
        // With a view of 0..400, content at 20..620 gives -20, and content at -300..300 gives 100.
        // A gap at the low edge is handled first.
        if (min > At(view.min, axis)) {
            At(offset, axis) = At(view.min, axis) - min;
        } else if (max < At(view.max, axis)) {
            At(offset, axis) = At(view.max, axis) - max;
        }
    }
    return offset;
}

float ScrollRect::Normalized(int axis) const {
    if (!content) {
        return 0;
    }
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    float hidden = At(c.Size(), axis) - At(view.Size(), axis);
    // Nothing is hidden, so there is no range to divide by; the answer is just one end or the
    // other.
    if (hidden <= 0) {
        return At(view.min, axis) > At(c.min, axis) ? 1.0f : 0.0f;
    }
    // View 0..400 over content -150..450 hides 200, and 150 of it lies below the view, giving
    // 0.75.
    return (At(view.min, axis) - At(c.min, axis)) / hidden;
}

void ScrollRect::SetNormalized(int axis, float v) {
    if (!content) {
        return;
    }
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    float hidden = At(c.Size(), axis) - At(view.Size(), axis);
    float wantMin = At(view.min, axis) - v * hidden;
    Vec2 p = ContentPosition();
    // Shifts by the difference between the wanted and current low edge, because the local position
    // is the pivot's place and not the edge's.
    At(p, axis) += wantMin - At(c.min, axis);
    SetContentPosition(p);
    At(velocity, axis) = 0;
}

float ScrollRect::HorizontalNormalizedPosition() const {
    return Normalized(0);
}

float ScrollRect::VerticalNormalizedPosition() const {
    return Normalized(1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(0, v);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(1, v);
}

Vec2 ScrollRect::PointerInContentSpace(Vec2 screen) const {
    Vec3 world = Camera::ScreenToWorld(World(), screen);
    SceneObject* parent = content ? content->Object()->Parent() : nullptr;
    return parent ? parent->InverseTransformPoint(world).XY() : world.XY();
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (!content) {
        return;
    }
    dragging_ = true;
    velocity = {0, 0};
    pointerStart_ = PointerInContentSpace(e.position);
    contentStart_ = ContentPosition();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!dragging_ || !content) {
        return;
    }
    // Measured from the start of the drag and not from the last event, so the resistance applied
    // below never accumulates.
    Vec2 moved = PointerInContentSpace(e.position) - pointerStart_;
    Vec2 p = ContentPosition();
    if (horizontal) {
        p.x = contentStart_.x + moved.x;
    }
    if (vertical) {
        p.y = contentStart_.y + moved.y;
    }
    // Offset adds its argument to the bounds as they are now, hence the step from the current
    // position and not p itself.
    Vec2 offset = Offset(p - ContentPosition());
    p = p + offset;
    if (movementType == Elastic) {
        Vec2 viewSize = ViewBounds().Size();
        // The full offset has already put p on the edge; this moves it back out by the reduced
        // amount. Dragging 100 past the edge of a 400 view leaves it about 48 out.
        p.x -= RubberBand(offset.x, viewSize.x);
        p.y -= RubberBand(offset.y, viewSize.y);
    }
    SetContentPosition(p);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    // Velocity is left as measured, which is what makes the content glide after release.
    dragging_ = false;
}

void ScrollRect::OnAfterFrame() {
    if (!content) {
        return;
    }
    float dt = World().UnscaledDeltaTime();
    // Also protects the division by dt in the velocity measurement.
    if (dt <= 0) {
        return;
    }
    Vec2 offset = Offset({0, 0});
    if (!dragging_ && (!(offset == Vec2{0, 0}) || !(velocity == Vec2{0, 0}))) {
        Vec2 p = ContentPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity, axis);
            if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
                v = 0;
                continue;
            }
            // The spring takes over the current velocity, so a fling that crosses the edge slows
            // down and returns without a jump.
            if (movementType == Elastic && At(offset, axis) != 0) {
                At(p, axis) =
                    SmoothApproach(At(p, axis), At(p, axis) + At(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) {
                    v = 0;
                }
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second however it is divided.
                v *= std::pow(decelerationRate, dt);
                // The decay alone would not reach zero, so slow motion is ended here.
                if (std::fabs(v) < 1) {
                    v = 0;
                }
                At(p, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == Clamped) {
            p = p + Offset(p - ContentPosition());
        }
        SetContentPosition(p);
    }
    if (dragging_ && inertia) {
        Vec2 now = ContentPosition();
        Vec2 measured = (now - previous_) / dt;
        // Blends in a share of the newest speed, 0.2 at a dt of 0.02, so holding the pointer still
        // before release lets the velocity fade.
        velocity = Lerp(velocity, measured, dt * 10);
    }
    // Updated outside drags too, so the first measurement of a drag starts from the preceding
    // frame.
    previous_ = ContentPosition();
}

} // namespace engine
