/*
 * Replays the frame's pointer samples in order as a gesture: Down picks the target objects, Move
 * keeps the hover current and may turn the press into a drag, and Up finishes or cancels it.
 * FindHandler chooses each target by walking up from the object hit, and Send delivers to the
 * behaviours on that one object. The targets are held as Refs between samples, since handlers may
 * destroy objects at any point. Reset forgets the gesture without sending any event, which is what
 * happens when a scene unloads.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

namespace {
constexpr unsigned kDragHandlers = kHandlesBeginDrag | kHandlesDrag | kHandlesEndDrag;
constexpr float kDragThresholdAt1080 = 10;
} // namespace

PointerRouter::PointerRouter(Runtime& rt) : rt_(rt), ui_(rt.System<UiSystem>()) {}

float PointerRouter::DragThreshold() const {
    // Scales with the screen: at 2 pixels per unit, a drag needs 20 pixels of travel.
    return kDragThresholdAt1080 * Canvas::PixelsPerUnit(rt_);
}

SceneObject* PointerRouter::FindHandler(SceneObject* from, unsigned handlers) {
    for (SceneObject* o = from; o; o = o->Parent()) {
        if (o->IsDestroyed()) {
            // A destroyed object is passed over, but its parents can still take the event.
            continue;
        }
        for (auto& c : o->Components()) {
            const TypeInfoBase* t = c->Type();
            // One matching bit is enough, so the object returned for a combined mask may handle
            // only some of those events.
            if (t && t->IsBehaviour() && (t->PointerHandlers() & handlers) &&
                c->IsActiveAndEnabled()) {
                return o;
            }
        }
    }
    return nullptr;
}

void PointerRouter::Send(SceneObject* target, unsigned handler,
                         void (Behaviour::*fn)(const PointerEvent&), const PointerEvent& e) {
    if (!target || target->IsDestroyed()) {
        return;
    }
    // The Ref is tested on every turn of the loop, which stops the delivery once a handler has
    // destroyed the target.
    Ref<SceneObject> keep(target);
    // Every behaviour of the object that handles the event gets it; a handler may add or
    // destroy components, so the list is read by index and rechecked.
    for (size_t i = 0; keep && i < target->Components().size(); ++i) {
        Component* c = target->Components()[i].get();
        const TypeInfoBase* t = c->Type();
        if (!t || !t->IsBehaviour() || !(t->PointerHandlers() & handler) ||
            !c->IsActiveAndEnabled()) {
            continue;
        }
        (static_cast<Behaviour*>(c)->*fn)(e);
    }
}

PointerEvent PointerRouter::MakeEvent(Vec2 p, SceneObject* hit) const {
    PointerEvent e;
    e.position = p;
    e.delta = delta_;
    e.pressPosition = pressPosition_;
    e.pointerId = 0;
    e.moving = !(delta_ == Vec2{0, 0});
    e.pressed = pressTarget_.Get();
    e.hit = hit;
    return e;
}

void PointerRouter::OnInputStage() {
    for (const PointerSample& s : rt_.GetInput().FrameSamples()) {
        switch (s.kind) {
        case PointerSample::Kind::Down:
            Down(s.position);
            break;
        case PointerSample::Kind::Move:
            Move(s.position);
            break;
        case PointerSample::Kind::Up:
            Up(s.position, false);
            break;
        case PointerSample::Kind::Cancel:
            Up(s.position, true);
            break;
        }
    }
}

void PointerRouter::OnSceneUnloading() {
    Reset();
}

void PointerRouter::Reset() {
    held_ = dragging_ = false;
    hover_.Reset();
    pressTarget_.Reset();
    clickTarget_.Reset();
    dragTarget_.Reset();
}

void PointerRouter::Down(Vec2 p) {
    if (held_) {
        // Passing the last known position means Up sees no movement and sends no extra move
        // events.
        Up(lastPosition_, true); // a lost release: finish the old gesture first
    }
    // Layout has to be current before the raycast, or the press is tested against outdated
    // rectangles.
    ui_.UpdateLayout();
    SceneObject* hit = ui_.Raycast(p);
    held_ = true;
    dragging_ = false;
    pressPosition_ = lastPosition_ = p;
    delta_ = {0, 0};
    hover_.Reset(FindHandler(hit, kHandlesEnter | kHandlesExit));
    SceneObject* down = FindHandler(hit, kHandlesDown);
    clickTarget_.Reset(FindHandler(hit, kHandlesClick));
    dragTarget_.Reset(FindHandler(hit, kDragHandlers));
    // Preference order for the pressed object: a down handler, then a click handler, then one that
    // handles only up. An object found by the latter two gets no down event, yet still receives
    // the up.
    pressTarget_.Reset(down           ? down
                       : clickTarget_ ? clickTarget_.Get()
                                      : FindHandler(hit, kHandlesUp));
    PointerEvent e = MakeEvent(p, hit);
    Send(hover_.Get(), kHandlesEnter, &Behaviour::OnPointerEnter, e);
    Send(down, kHandlesDown, &Behaviour::OnPointerDown, e);
}

void PointerRouter::Move(Vec2 p) {
    // Without a press there is no hover tracking; enter and exit are sent only during a gesture.
    if (!held_) {
        lastPosition_ = p;
        return;
    }
    delta_ = p - lastPosition_;
    if (delta_ == Vec2{0, 0}) {
        return;
    }
    lastPosition_ = p;
    SceneObject* hit = ui_.Raycast(p);
    PointerEvent e = MakeEvent(p, hit);
    SceneObject* over = FindHandler(hit, kHandlesEnter | kHandlesExit);
    // Moving between children of one handler gives the same object here, so no exit and enter pair
    // is sent.
    if (over != hover_.Get()) {
        Send(hover_.Get(), kHandlesExit, &Behaviour::OnPointerExit, e);
        hover_.Reset(over);
        Send(over, kHandlesEnter, &Behaviour::OnPointerEnter, e);
    }
    // Distance is measured from the press, not summed along the path: with a threshold of 10,
    // going 8 right and 8 back starts nothing, while 6 right and 8 up gives exactly 10 and does.
    if (!dragging_ && dragTarget_ && (p - pressPosition_).Length() >= DragThreshold()) {
        dragging_ = true;
        // From here on the gesture is a drag, even if the pointer returns to where it was pressed.
        clickTarget_.Reset();
        if (pressTarget_ && pressTarget_ != dragTarget_) {
            SceneObject* pressed = pressTarget_.Get();
            // Dropped before the send, so Up will not send this object a second up event.
            pressTarget_.Reset();
            Send(pressed, kHandlesUp, &Behaviour::OnPointerUp, MakeEvent(p, hit));
        }
        Send(dragTarget_.Get(), kHandlesBeginDrag, &Behaviour::OnBeginDrag, MakeEvent(p, hit));
    }
    // The move that begins the drag also delivers the first drag event.
    if (dragging_) {
        Send(dragTarget_.Get(), kHandlesDrag, &Behaviour::OnDrag, MakeEvent(p, hit));
    }
}

void PointerRouter::Up(Vec2 p, bool cancelled) {
    if (!held_) {
        return;
    }
    // A release at a new position is handled as a move first; it can still begin a drag, and
    // wasDragging below must see that.
    if (!(p == lastPosition_)) {
        Move(p);
    }
    delta_ = {0, 0};
    SceneObject* hit = ui_.Raycast(p);
    PointerEvent e = MakeEvent(p, hit);
    // The targets are copied because Reset clears the members before any handler runs; handlers
    // then find the router idle.
    Ref<SceneObject> pressed = pressTarget_;
    Ref<SceneObject> click = clickTarget_;
    Ref<SceneObject> drag = dragTarget_;
    Ref<SceneObject> hover = hover_;
    bool wasDragging = dragging_;
    Reset();
    Send(pressed.Get(), kHandlesUp, &Behaviour::OnPointerUp, e);
    // The release is resolved to its click handler again, so letting go over another child of the
    // same button still clicks. A cancel skips only the click; up, end drag and exit are still
    // sent.
    if (!cancelled && !wasDragging && click && FindHandler(hit, kHandlesClick) == click.Get()) {
        Send(click.Get(), kHandlesClick, &Behaviour::OnPointerClick, e);
    }
    if (wasDragging) {
        Send(drag.Get(), kHandlesEndDrag, &Behaviour::OnEndDrag, e);
    }
    Send(hover.Get(), kHandlesExit, &Behaviour::OnPointerExit, e);
}

} // namespace engine
