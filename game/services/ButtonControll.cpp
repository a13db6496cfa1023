/*
 * Tracks one press from down to up and mirrors it in the animator, while switching the button's
 * interactable flag on at the press and, if changeInteractable is set, off when the pointer
 * leaves.
 */
#include "game/services/ButtonControll.h"

namespace game {

void ButtonControll::Describe(TypeInfo<ButtonControll>& t) {
    t.Field("changeInteractable", &ButtonControll::changeInteractable);
    t.Field("anim", &ButtonControll::anim);
    t.Field("btn", &ButtonControll::btn);
}

void ButtonControll::OnCreate() {
    if (!anim) {
        anim = Ref<Animator>(GetComponent<Animator>());
    }
    if (!btn) {
        btn = Ref<Button>(GetComponent<Button>());
    }
}

void ButtonControll::SetLook(bool in) {
    if (Animator* a = anim.Get()) {
        a->SetBool("bPointerIn", in);
    }
}

void ButtonControll::OnPointerDown(const PointerEvent&) {
    Button* b = btn.Get();
    // With changeInteractable off, a button disabled elsewhere stays disabled; with it on, the
    // press enables it again.
    if (!changeInteractable && b && !b->interactable) {
        return;
    }
    // One press at a time: a second finger is ignored until a release sets bPointerUp.
    if (!bPointerUp) {
        return;
    }
    if (b) {
        b->interactable = true;
    }
    bPointerIn = true;
    bPointerUp = false;
    SetLook(true);
}

void ButtonControll::OnPointerUp(const PointerEvent&) {
    bPointerIn = false;
    bPointerUp = true;
    SetLook(false);
}

void ButtonControll::OnPointerExit(const PointerEvent&) {
    bPointerIn = false;
    SetLook(false);
    if (changeInteractable) {
        if (Button* b = btn.Get()) {
            b->interactable = false;
        }
        if (Animator* a = anim.Get()) {
            a->SetTrigger("Highlighted");
        }
    }
}

} // namespace game
