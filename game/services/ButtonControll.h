#pragma once

#include "game/platform/animation.h"
#include "game/platform/input.h"
#include "game/platform/scene.h"
#include "game/platform/ui.h"

namespace game {

// The pressed look of a popup button (bool "bPointerIn", trigger "Highlighted"). A finger that
// slides off the button makes it not interactable, so lifting the finger outside clicks
// nothing; the next press makes it interactable again.
class ButtonControll : public Behaviour {
public:
    bool changeInteractable = true;
    bool bPointerIn = false;
    bool bPointerUp = true;
    Ref<Animator> anim;
    Ref<Button> btn;

    static void Describe(TypeInfo<ButtonControll>& t);
    void OnCreate() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;

private:
    void SetLook(bool in);
};

} // namespace game
