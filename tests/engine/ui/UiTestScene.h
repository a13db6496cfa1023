#pragma once

// A canvas built in code for the UI tests: a 1920 x 1080 screen, the main camera at z = -10 and
// the "Canvas" root, so that a UI point (x, y) from the canvas centre is the screen pixel
// (960 + x, 540 + y) (y up).

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace ui_test {

using namespace engine;

struct UiTestScene {
    testing_support::TestWorld world;
    SceneObject* camera = nullptr;
    SceneObject* canvas = nullptr;

    UiTestScene() {
        rt().SetScreenSize(1920, 1080);
        camera = rt().CreateObject("Main Camera");
        camera->SetLocalPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        canvas = rt().CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }

    Runtime& rt() { return world.rt(); }
    HeadlessBackend& input() { return world.backend(); }
    UiSystem& ui() { return rt().System<UiSystem>(); }

    // A child rectangle, anchored at its parent's centre, with an image unless told otherwise.
    SceneObject* Box(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size,
                     bool image = true) {
        SceneObject* o = rt().CreateObject(name, parent ? parent : canvas);
        auto* r = o->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        if (image) {
            o->AddComponent<Image>();
        }
        return o;
    }

    // The screen pixel (y up) of a canvas point.
    static Vec2 Screen(Vec2 ui) { return {960 + ui.x, 540 + ui.y}; }
};

// Records the pointer events an object's behaviour receives.
class EventTrace : public Behaviour {
public:
    std::vector<std::string>* out = nullptr;
    std::vector<PointerEvent> events;
    void Note(const char* what, const PointerEvent& e) {
        if (out) {
            out->push_back(Object()->Name() + ":" + what);
        }
        events.push_back(e);
    }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerEnter(const PointerEvent& e) override { Note("enter", e); }
    void OnPointerExit(const PointerEvent& e) override { Note("exit", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("end", e); }
};

// The same without drag handlers: a thing that is only tapped.
class TapTrace : public Behaviour {
public:
    std::vector<std::string>* out = nullptr;
    void Note(const char* what) {
        if (out) {
            out->push_back(Object()->Name() + ":" + what);
        }
    }
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
};

} // namespace ui_test
