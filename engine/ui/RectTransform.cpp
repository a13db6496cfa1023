/*
 * Computes a UI object's rectangle from its parent's rectangle, anchors, pivot and size delta, and
 * converts between local position and anchored position. Rect and ParentRect call each other up
 * the hierarchy until they reach a canvas or an object with no UI parent. The parent's id and
 * rectangle are cached from the last time the position was settled, and SyncWithParent compares
 * them with the present ones to tell a resized parent from a new one. Setters that change anchors
 * or pivot must read the anchored position first, because it depends on both.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Ids handed out by AnimatedPropertyId and understood by the animated getter and setter.
enum Prop { kPosX, kPosY, kSizeX, kSizeY };
}

void RectTransform::Describe(TypeInfo<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_);
    t.Field("anchorMax", &RectTransform::anchorMax_);
    t.Field("pivot", &RectTransform::pivot_);
    t.Field("sizeDelta", &RectTransform::sizeDelta_);
    // Binds to the pending holder, not to the live position; OnAttach applies the value.
    t.Field("anchoredPosition", &RectTransform::anchored_);
    t.Field("safeArea", &RectTransform::safeArea_);
}

void RectTransform::OnAttach() {
    if (FindExact<Canvas>(Object())) {
        isCanvas_ = true;
    }
    if (anchored_.pending) {
        anchored_.pending = false;
        // With the cache invalid, SetAnchoredPosition takes the present parent as its starting
        // point instead of following an older rectangle.
        cached_ = false;
        SetAnchoredPosition(anchored_.value);
    }
    Recache();
    UiSystem::Ensure(World());
}

UiRect RectTransform::Rect() const {
    Vec2 size;
    if (isCanvas_) {
        size = Canvas::ScreenSize(World());
    } else {
        UiRect p = ParentRect();
        // With stretch anchors the size delta is added to the parent's span: parent width 800,
        // anchors 0 to 1 and delta -40 give 760. With equal anchors it is the size itself.
        size = {p.w * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                p.h * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    }
    // The pivot is the origin: width 100 and pivot 0.25 put the left edge at -25 and the right
    // edge at 75.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

UiRect RectTransform::ParentRect() const {
    SceneObject* p = Object() ? Object()->Parent() : nullptr;
    if (!p) {
        return {};
    }
    auto* rt = FindExact<RectTransform>(p);
    if (rt && !rt->IsCanvas()) {
        return rt->Rect();
    }
    if (rt || FindExact<Canvas>(p)) {
        UiRect r = rt ? rt->Rect() : UiRect{};
        if (!rt) {
            Vec2 s = Canvas::ScreenSize(World());
            // A canvas without a RectTransform counts as screen-sized with its origin in the
            // centre.
            r = {-s.x / 2, -s.y / 2, s.x, s.y};
        }
        // Insets apply only directly below a canvas; deeper objects inherit them through their
        // parent's rectangle. A width of 1920 with 60 off each side runs from -900 to 900.
        if (safeArea_) {
            Canvas::Insets in = Canvas::SafeInsets(World());
            r = {r.x + in.left, r.y + in.bottom, r.w - in.left - in.right,
                 r.h - in.bottom - in.top};
        }
        return r;
    }
    return {};
}

Vec2 RectTransform::AnchorReference(const UiRect& parent) const {
    // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.5 refer to the
    // parent's middle.
    Vec2 t{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
           anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {parent.x + t.x * parent.w, parent.y + t.y * parent.h};
}

void RectTransform::Recache() {
    SceneObject* p = Object()->Parent();
    cachedParent_ = p ? p->Id() : 0;
    cachedParentRect_ = ParentRect();
    cached_ = true;
}

void RectTransform::SyncWithParent() {
    if (isCanvas_) {
        return;
    }
    SceneObject* p = Object()->Parent();
    uint64_t id = p ? p->Id() : 0;
    if (!cached_ || id != cachedParent_) {
        // A new parent: the object was placed there on purpose (kept in world space or set
        // locally); nothing to follow.
        Recache();
        return;
    }
    UiRect now = ParentRect();
    if (now == cachedParentRect_) {
        return;
    }
    // Must be read before the cache is overwritten, since the local position still belongs to the
    // old rectangle. Anchored at the right of a parent spanning -400 to 400, local x 390 means
    // -10; when the parent grows to -500 to 500, local x becomes 490.
    Vec2 anchored = AnchoredPosition();
    cachedParentRect_ = now;
    Vec3 lp = Object()->LocalPosition();
    Vec2 ref = AnchorReference(now);
    Object()->SetLocalPosition({ref.x + anchored.x, ref.y + anchored.y, lp.z});
}

Vec2 RectTransform::AnchoredPosition() const {
    SceneObject* p = Object()->Parent();
    uint64_t id = p ? p->Id() : 0;
    // Until the layout pass has followed a resize, the cached rectangle is the one the local
    // position was set against. Under a different parent the cache means nothing, so the live
    // rectangle is used.
    UiRect parent = cached_ && id == cachedParent_ ? cachedParentRect_ : ParentRect();
    return Object()->LocalPosition().XY() - AnchorReference(parent);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    SyncWithParent();
    Vec3 lp = Object()->LocalPosition();
    Vec2 ref = AnchorReference(ParentRect());
    Vec3 want{ref.x + v.x, ref.y + v.y, lp.z};
    // An unchanged position is not written again.
    if (!(want == lp)) {
        Object()->SetLocalPosition(want);
    }
    Recache();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, anchorMax_);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Taken under the old anchors; reading it after the assignment would measure from the new
    // reference point.
    Vec2 a = AnchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(a);
}

void RectTransform::SetPivot(Vec2 v) {
    Vec2 a = AnchoredPosition();
    pivot_ = v;
    SetAnchoredPosition(a);
}

Vec2 RectTransform::OffsetMin() const {
    Vec2 a = AnchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::OffsetMax() const {
    Vec2 a = AnchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Shrinks the size by the shift and moves the pivot by its share, so the upper right edges
    // stay put. With pivot 0.5, size 100 and position 0, moving the minimum from -50 to -30 gives
    // size 80 and position 10, and the maximum remains 50.
    Vec2 d = v - OffsetMin();
    Vec2 a = AnchoredPosition();
    sizeDelta_ = sizeDelta_ - d;
    SetAnchoredPosition({a.x + d.x * (1 - pivot_.x), a.y + d.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - OffsetMax();
    Vec2 a = AnchoredPosition();
    // The mirror case: the size grows by the shift, and the pivot's share keeps the lower left
    // edges in place.
    sizeDelta_ = sizeDelta_ + d;
    SetAnchoredPosition({a.x + d.x * pivot_.x, a.y + d.y * pivot_.y});
}

void RectTransform::StretchToParent() {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin({0, 0});
    SetOffsetMax({0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    UiRect p = ParentRect();
    if (axis == RectAxis::Horizontal) {
        // Inverse of the size formula in Rect: for 300 in a parent 800 wide with anchors 0 to 1,
        // the delta is -500. The local position is untouched, so the object resizes about its
        // pivot.
        sizeDelta_.x = size - p.w * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - p.h * (anchorMax_.y - anchorMin_.y);
    }
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    UiRect r = Rect();
    const Affine& m = Object()->WorldMatrix();
    out[0] = m.Apply({r.x, r.y, 0});
    out[1] = m.Apply({r.x, r.y + r.h, 0});
    out[2] = m.Apply({r.x + r.w, r.y + r.h, 0});
    out[3] = m.Apply({r.x + r.w, r.y, 0});
}

int RectTransform::AnimatedPropertyId(std::string_view name) const {
    if (name == "anchoredPosition.x") {
        return kPosX;
    }
    if (name == "anchoredPosition.y") {
        return kPosY;
    }
    if (name == "sizeDelta.x") {
        return kSizeX;
    }
    if (name == "sizeDelta.y") {
        return kSizeY;
    }
    // An unknown name gives -1, which the setter ignores and the getter reads as 0.
    return -1;
}

void RectTransform::SetAnimatedFloat(int id, float value) {
    switch (id) {
    case kPosX:
        // The other axis is read back, so each can be animated on its own.
        SetAnchoredPosition({value, AnchoredPosition().y});
        break;
    case kPosY:
        SetAnchoredPosition({AnchoredPosition().x, value});
        break;
    case kSizeX:
        sizeDelta_.x = value;
        break;
    case kSizeY:
        sizeDelta_.y = value;
        break;
    default:
        break;
    }
}

float RectTransform::GetAnimatedFloat(int id) const {
    switch (id) {
    case kPosX:
        return AnchoredPosition().x;
    case kPosY:
        return AnchoredPosition().y;
    case kSizeX:
        return sizeDelta_.x;
    case kSizeY:
        return sizeDelta_.y;
    default:
        return 0;
    }
}

} // namespace engine
