#pragma once

#include "engine/core/Arg.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Graphic;

// One call a button makes when clicked: a method by name on the behaviours of a target object,
// with an optional argument. In scene files:
//   {"target": "Canvas/Menu", "method": "ShowPopUpMenu", "arg": "PopUpShop"}
// The method must exist on a behaviour of the target; that is checked when the scene loads.
struct ButtonBinding {
    Ref<SceneObject> target;
    std::string method;
    Arg arg;
};
template <> struct FieldCodec<ButtonBinding> {
    static constexpr bool kIsReference = true;
    static bool Read(const nlohmann::json& j, ButtonBinding& out, FieldContext& ctx,
                     std::string& err);
    static void Remap(ButtonBinding& v, const Remapper& r);
};

// A tappable button. A click (press and release on it, no drag) calls the onClick bindings and
// the code listeners, while the button is interactable and every canvas group above it is too.
// While pressed, its target graphic (its own object unless set) is drawn squashed to
// pressedScale and springs back when let go.
class Button : public Behaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    std::vector<ButtonBinding> onClick;
    float pressedScale = 0.92f;

    static void Describe(TypeInfo<Button>& t);

    bool IsInteractable() const;
    // Listeners in code, called after the scene's bindings.
    void AddOnClickListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Runs the bindings and listeners as a click does (for autoplay and tests).
    void Click();

    // The current pressed-look scale (1 at rest) and the object it applies to.
    float VisualScale() const { return scale_; }
    const SceneObject* TargetObject() const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnFrame() override;
    void OnAttach() override;
    void OnDetach() override;

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
    bool inside_ = false;
    float scale_ = 1;
    float scaleVelocity_ = 0;
};

} // namespace engine
