/*
 * Walks the object tree from the roots for three jobs: layout, drawing and hit testing. Drawing
 * and hit collection pass transform, alpha or clip state down by value, so a change made at one
 * object reaches its subtree and not its siblings. Hit collection fills hits_ in drawing order;
 * Raycast reads it backwards to find the top graphic, and HitAreas turns it into visible boxes.
 * Buttons register themselves so that the draw pass can shrink the pressed ones.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {
// The screen-space box around a rectangle of an object.
PixelRect ScreenBox(const Affine& worldToScreen, const SceneObject* o, const UiRect& r) {
    Affine m = worldToScreen * o->WorldMatrix();
    Vec3 p[4] = {m.Apply({r.x, r.y, 0}), m.Apply({r.x + r.w, r.y, 0}), m.Apply({r.x, r.y + r.h, 0}),
                 m.Apply({r.x + r.w, r.y + r.h, 0})};
    // Takes the extremes of all four corners, so a rotated or mirrored rectangle still gets an
    // upright enclosing box.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Boxes that do not meet get a size of zero: spans 0..10 and 20..30 would otherwise give a
    // width of -10, and two negative sides would multiply to a positive area.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Whether this object clips its subtree, and to which rectangle of its own space.
bool ClipRectOf(const SceneObject* o, UiRect& out) {
    const RectTransform* rt = nullptr;
    bool mask = false;
    const TypeInfoBase* rtType = &TypeInfoOf<RectTransform>();
    const TypeInfoBase* maskType = &TypeInfoOf<RectMask>();
    for (auto& c : o->Components()) {
        if (c->IsDestroyed()) {
            continue;
        }
        if (c->Type() == rtType) {
            rt = static_cast<const RectTransform*>(c.get());
        } else if (c->Type() == maskType && c->IsEnabled()) {
            mask = true;
        }
    }
    // The transform's own flag clips regardless of any RectMask, whereas a RectMask counts only
    // while enabled.
    if (rt && rt->ClipsChildren()) {
        mask = true;
    }
    if (!mask) {
        return false;
    }
    out = rt ? rt->Rect() : UiRect{};
    return true;
}

// Checks the hit object and all its ancestors, so a component higher up can veto a hit on anything
// below it.
bool Refused(const SceneObject* hit, Vec2 screen) {
    for (const SceneObject* o = hit; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            if (!c->IsDestroyed() && c->IsEnabled() && !c->AcceptsPointerHit(screen)) {
                return true;
            }
        }
    }
    return false;
}
} // namespace

UiSystem& UiSystem::Ensure(Runtime& rt) {
    UiSystem& ui = rt.System<UiSystem>();
    rt.System<PointerRouter>();
    return ui;
}

void UiSystem::RegisterButton(Button* b) {
    // Stores a bare pointer that BuildDrawList dereferences, so a button must unregister before it
    // is destroyed.
    buttons_.push_back(b);
}

void UiSystem::UnregisterButton(Button* b) {
    std::erase(buttons_, b);
}

// ---------------------------------------------------------------- layout

void UiSystem::UpdateLayout() {
    for (size_t i = 0; i < rt_.Roots().size(); ++i) {
        Layout(rt_.Roots()[i]);
    }
}

void UiSystem::Layout(SceneObject* o) {
    if (o->IsDestroyed()) {
        return;
    }
    if (auto* rt = FindExact<RectTransform>(o)) {
        // Runs before the groups arrange and before the children are visited, so each level works
        // from a settled parent size. Inactive objects are synchronised too; only arranging needs
        // an active one.
        rt->SyncWithParent();
    }
    if (o->ActiveInHierarchy()) {
        const TypeInfoBase* grid = &TypeInfoOf<GridLayoutGroup>();
        const TypeInfoBase* row = &TypeInfoOf<HorizontalLayoutGroup>();
        for (auto& c : o->Components()) {
            // Matches exact types, so a new kind of layout group has to be added here to be
            // arranged.
            if (!c->IsDestroyed() && c->IsEnabled() && (c->Type() == grid || c->Type() == row)) {
                static_cast<LayoutGroup*>(c.get())->Arrange();
            }
        }
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) {
        Layout(o->Child(i));
    }
}

// ---------------------------------------------------------------- drawing

void UiSystem::BuildDrawList(DrawList& list) {
    list.Clear();
    squashes_.clear();
    for (Button* b : buttons_) {
        float k = b->VisualScale();
        const SceneObject* target = b->TargetObject();
        // Only buttons whose scale differs from 1 are listed, which keeps the search made for each
        // drawn object short.
        if (k != 1 && target && b->IsActiveAndEnabled()) {
            squashes_.push_back({target, k});
        }
    }
    DrawContext ctx;
    ctx.worldToScreen = Camera::WorldToPixels(rt_);
    for (size_t i = 0; i < rt_.Roots().size(); ++i) {
        Draw(rt_.Roots()[i], list, ctx);
    }
}

void UiSystem::Draw(SceneObject* o, DrawList& list, DrawContext ctx) {
    if (!o->ActiveSelf() || o->IsDestroyed()) {
        return;
    }
    for (const Squash& s : squashes_) {
        if (s.object == o) {
            // The pressed look: the subtree drawn smaller about the object's own position.
            Vec3 p = o->Position();
            Affine scale;
            scale.a = scale.d = s.scale;
            // Keeps the object's position fixed while scaling: at x 100 and scale 0.9 the shift is
            // 10, and 100 * 0.9 + 10 is 100 again.
            scale.tx = p.x * (1 - s.scale);
            scale.ty = p.y * (1 - s.scale);
            ctx.worldToScreen = ctx.worldToScreen * scale;
        }
    }
    const TypeInfoBase* groupType = &TypeInfoOf<CanvasGroup>();
    for (auto& c : o->Components()) {
        if (c->Type() == groupType && c->IsEnabled() && !c->IsDestroyed()) {
            // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
            ctx.alpha *= static_cast<const CanvasGroup*>(c.get())->alpha;
        }
    }
    UiRect clip;
    if (ClipRectOf(o, clip)) {
        // Uses the transform after any pressed scaling, so a mask shrinks together with what it
        // clips.
        PixelRect box = ScreenBox(ctx.worldToScreen, o, clip);
        ctx.clip = ctx.clipped ? Intersect(ctx.clip, box) : box;
        ctx.clipped = true;
    }
    // An object's own items go in before its children's, which places the children on top.
    for (size_t i = 0; i < o->Components().size(); ++i) {
        const Component* c = o->Components()[i].get();
        if (c->IsEnabled() && !c->IsDestroyed()) {
            c->AppendDrawItems(list, ctx);
        }
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) {
        Draw(o->Child(i), list, ctx);
    }
}

// ---------------------------------------------------------------- hit testing

void UiSystem::CollectHits(SceneObject* o, const Affine& worldToScreen, bool clipped,
                           PixelRect clip) {
    if (!o->ActiveSelf() || o->IsDestroyed()) {
        return;
    }
    const TypeInfoBase* groupType = &TypeInfoOf<CanvasGroup>();
    for (auto& c : o->Components()) {
        if (c->Type() == groupType && c->IsEnabled() && !c->IsDestroyed() &&
            !static_cast<const CanvasGroup*>(c.get())->blocksRaycasts) {
            return; // the whole subtree lets hits through
        }
    }
    UiRect r;
    if (ClipRectOf(o, r)) {
        PixelRect box = ScreenBox(worldToScreen, o, r);
        clip = clipped ? Intersect(clip, box) : box;
        clipped = true;
    }
    const TypeInfoBase* imageType = &TypeInfoOf<Image>();
    const TypeInfoBase* textType = &TypeInfoOf<Text>();
    for (auto& c : o->Components()) {
        // Only exact Image and Text components can become candidates; another Graphic type would
        // need adding here.
        if ((c->Type() == imageType || c->Type() == textType) && c->IsEnabled() &&
            !c->IsDestroyed()) {
            auto* g = static_cast<const Graphic*>(c.get());
            if (g->raycastTarget) {
                // The clip is saved with the candidate because the recursion goes on to change its
                // own copy.
                hits_.push_back({g, clipped, clip});
            }
        }
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) {
        CollectHits(o->Child(i), worldToScreen, clipped, clip);
    }
}

void UiSystem::HitAreas(std::vector<HitArea>& out) {
    out.clear();
    hits_.clear();
    Affine worldToScreen = Camera::WorldToPixels(rt_);
    for (size_t i = 0; i < rt_.Roots().size(); ++i) {
        CollectHits(rt_.Roots()[i], worldToScreen, false, {});
    }
    for (const HitCandidate& hc : hits_) {
        PixelRect box = ScreenBox(worldToScreen, hc.graphic->Object(), hc.graphic->LocalRect());
        PixelRect shown = hc.clipped ? Intersect(box, hc.clip) : box;
        // Compares areas with half a square pixel of tolerance, so rounding is not reported as a
        // cut. A 100 by 50 box showing 49 rows has 4900 against 5000 and counts as cut.
        bool cut = shown.w * shown.h + 0.5f < box.w * box.h;
        out.push_back({hc.graphic, shown, cut});
    }
}

SceneObject* UiSystem::Raycast(Vec2 screen) {
    hits_.clear();
    // Pressed scaling is not applied here, so a button keeps its full hit area while drawn
    // smaller.
    Affine worldToScreen = Camera::WorldToPixels(rt_);
    for (size_t i = 0; i < rt_.Roots().size(); ++i) {
        CollectHits(rt_.Roots()[i], worldToScreen, false, {});
    }
    float h = static_cast<float>(std::max(1, rt_.ScreenHeight()));
    // Flips y to match the clip boxes: on a screen 800 high, y 750 becomes 50.
    Vec2 pixel{screen.x, h - screen.y};
    Vec3 world = worldToScreen.Inverse().Apply({pixel.x, pixel.y, 0});
    // Testing before decrementing lets the unsigned index reach 0 without wrapping round.
    for (size_t i = hits_.size(); i-- > 0;) {
        const HitCandidate& hc = hits_[i];
        if (hc.clipped && !hc.clip.Contains(pixel)) {
            continue;
        }
        // A refused graphic does not end the search; the next one beneath it gets its chance.
        if (!hc.graphic->ContainsWorldPoint(world) || Refused(hc.graphic->Object(), screen)) {
            continue;
        }
        return hc.graphic->Object();
    }
    return nullptr;
}

} // namespace engine
