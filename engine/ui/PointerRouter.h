#pragma once

#include "engine/core/PointerEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

class Behaviour;
class SceneObject;
class UiSystem;

// Turns the primary pointer's samples into pointer events for behaviours, at the input stage.
//
// A sample hits the top-most graphic that takes hits (UiSystem::Raycast); each event then goes
// to the nearest object, from the hit upwards, with an enabled behaviour that handles it. The
// objects are chosen at the press and keep their events while the pointer is down, wherever
// it goes: up goes to the pressed object, drags to the object that began the drag.
//
//   press:   enter, down
//   move:    exit / enter when the pointer crosses into another handler; after moving the
//            drag threshold (10 px at 1080p, scaled with the screen height) begin drag, then
//            drag on every move
//   release: up, click (only if released over the pressed object and no drag began), end drag,
//            exit (a lifted finger leaves what it touched)
// When a drag begins on another object than the pressed one (a list scrolled from one of its
// buttons), the pressed object gets its up at once and no click follows.
class PointerRouter : public RuntimeSystem {
public:
    explicit PointerRouter(Runtime& rt);

    void OnInputStage() override;
    void OnSceneUnloading() override;

    float DragThreshold() const;
    bool IsPressed() const { return held_; }
    bool IsDragging() const { return dragging_; }
    SceneObject* PressedObject() const { return pressTarget_.Get(); }
    SceneObject* DragObject() const { return dragTarget_.Get(); }

    // The nearest object from `from` upwards with an active, enabled behaviour that handles one
    // of the given events (PointerHandler bits).
    static SceneObject* FindHandler(SceneObject* from, unsigned handlers);

private:
    void Down(Vec2 p);
    void Move(Vec2 p);
    void Up(Vec2 p, bool cancelled);
    void Reset();
    PointerEvent MakeEvent(Vec2 p, SceneObject* hit) const;
    void Send(SceneObject* target, unsigned handler, void (Behaviour::*fn)(const PointerEvent&),
              const PointerEvent& e);

    Runtime& rt_;
    UiSystem& ui_;
    bool held_ = false;
    bool dragging_ = false;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    Vec2 delta_;
    Ref<SceneObject> hover_;
    Ref<SceneObject> pressTarget_;
    Ref<SceneObject> clickTarget_;
    Ref<SceneObject> dragTarget_;
};

} // namespace engine
