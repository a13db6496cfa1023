/*
 * Reads a button's click bindings from scene data, decides whether the button may react, and turns
 * pointer events into clicks and a press animation. Down, up, enter and exit set two flags, from
 * which OnFrame picks the scale to spring towards. A pointer click has to pass the interactable
 * check before it reaches Click, which runs the bindings first and the listeners after them.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

bool FieldCodec<ButtonBinding>::Read(const nlohmann::json& j, ButtonBinding& out, FieldContext& ctx,
                                     std::string& err) {
    if (!j.is_object() || !j.contains("target") || !j.contains("method") ||
        !j["method"].is_string()) {
        err = "expected {\"target\": path, \"method\": name, \"arg\": optional value}";
        return false;
    }
    SceneObject* target = detail::ResolveObject(j["target"], ctx, err);
    if (!target) {
        return false;
    }
    out.target.Reset(target);
    out.method = j["method"].get<std::string>();
    out.arg = {};
    if (auto it = j.find("arg"); it != j.end() && !it->is_null()) {
        if (it->is_boolean()) {
            out.arg = it->get<bool>();
        } else if (it->is_number_integer()) {
            // The integer test comes before the general number test, which integers pass too: 2
            // becomes an int, 2.0 a float.
            out.arg = it->get<int>();
        } else if (it->is_number()) {
            out.arg = it->get<float>();
        } else if (it->is_string()) {
            out.arg = it->get<std::string>();
        } else {
            err = "arg: expected a number, true/false or a string";
            return false;
        }
    }
    Ref<SceneObject> ref(target);
    std::string method = out.method;
    std::string path = j["target"].get<std::string>();
    // The check may run after this call has returned, so it holds copies and a Ref; a target gone
    // by then is reported like a missing method.
    ctx.Defer([ref, method, path](std::string& error) {
        if (SceneObject* o = ref.Get()) {
            for (auto& c : o->Components()) {
                if (c->Type() && c->Type()->IsBehaviour() && c->Type()->FindMethod(method)) {
                    return true;
                }
            }
        }
        error = "onClick: no method \"" + method + "\" on a behaviour of \"" + path + "\"";
        return false;
    });
    return true;
}

void FieldCodec<ButtonBinding>::Remap(ButtonBinding& v, const Remapper& r) {
    if (SceneObject* o = v.target.Get()) {
        if (SceneObject* m = detail::RemapObject(r, o)) {
            // A target that has no counterpart in the remapper stays as it is.
            v.target.Reset(m);
        }
    }
}

void Button::Describe(TypeInfo<Button>& t) {
    t.Field("interactable", &Button::interactable);
    t.Field("targetGraphic", &Button::targetGraphic);
    t.Field("onClick", &Button::onClick);
    t.Field("pressedScale", &Button::pressedScale);
    t.Method("Click", &Button::Click);
}

void Button::OnAttach() {
    UiSystem::Ensure(World()).RegisterButton(this);
}

void Button::OnDetach() {
    if (auto* ui = World().FindSystem<UiSystem>()) {
        ui->UnregisterButton(this);
    }
}

bool Button::IsInteractable() const {
    if (!interactable) {
        return false;
    }
    // The walk starts at the button's own object and goes up to the root. One enabled group that
    // is not interactable blocks the button; a disabled group has no say.
    for (const SceneObject* o = Object(); o; o = o->Parent()) {
        auto* g = FindExact<CanvasGroup>(o);
        if (g && g->IsEnabled() && !g->interactable) {
            return false;
        }
    }
    return true;
}

const SceneObject* Button::TargetObject() const {
    const Graphic* g = targetGraphic.Get();
    return g ? g->Object() : Object();
}

void Button::Click() {
    // A binding may destroy this button and onClick with it, so self is tested before the loop
    // touches the list again.
    Ref<Button> self(this);
    for (const ButtonBinding& b : onClick) {
        if (SceneObject* o = b.target.Get()) {
            World().SendNamed(o, b.method, b.arg, Receiver::Required);
        } else {
            Log("Button " + Object()->Path() + ": the target of \"" + b.method + "\" is gone");
        }
        if (!self) {
            return; // a binding destroyed the button
        }
    }
    auto listeners = listeners_; // a listener may change the list
    for (auto& fn : listeners) {
        fn();
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    inside_ = true;
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

void Button::OnPointerEnter(const PointerEvent&) {
    inside_ = true;
}

void Button::OnPointerExit(const PointerEvent&) {
    inside_ = false;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        Click();
    }
}

void Button::OnFrame() {
    // Leaving a held button keeps pressed_ set, so dragging off springs it back and dragging in
    // again squashes it.
    float target = pressed_ && inside_ && IsInteractable() ? pressedScale : 1.0f;
    if (scale_ == target && scaleVelocity_ == 0) {
        return;
    }
    // A lightly damped spring: a quick squash on the press and a small bounce on the way back,
    // which reads as "soft" to small children. Fixed sub-steps keep it stable on slow frames.
    constexpr float kStiffness = 900, kDamping = 27, kStep = 1.0f / 240;
    float dt = std::min(World().UnscaledDeltaTime(), 0.25f);
    while (dt > 0) {
        float h = std::min(dt, kStep);
        // Velocity is updated first and then moves the scale. From rest at 1 with a target of 0.9,
        // a full step gives velocity 900 * -0.1 / 240 = -0.375 and scale about 0.9984.
        scaleVelocity_ += (kStiffness * (target - scale_) - kDamping * scaleVelocity_) * h;
        scale_ += scaleVelocity_ * h;
        dt -= h;
    }
    // Both must be small, as the scale also crosses the target at speed in mid-bounce. The exact
    // values set here let the early return above end the work.
    if (std::fabs(scale_ - target) < 1e-3f && std::fabs(scaleVelocity_) < 1e-2f) {
        scale_ = target;
        scaleVelocity_ = 0;
    }
}

} // namespace engine
