/*
 * Starts a popup's open or close animation and blocks clicks until the matching event method is
 * called. OpenMenu and CloseMenu set the shield, MenuOpened and MenuClosed release it. MenuClosed
 * also switches the popup's object off, so it has to be made active again before the next
 * OpenMenu.
 */
#include "game/services/Menu.h"

namespace game {

void Menu::Describe(TypeInfo<Menu>& t) {
    t.Field("_animtor", &Menu::_animtor);
    t.Field("BlockAll", &Menu::BlockAll);
    t.Method("OpenMenu", &Menu::OpenMenu);
    t.Method("CloseMenu", &Menu::CloseMenu);
    t.Method("MenuOpened", &Menu::MenuOpened);
    t.Method("MenuClosed", &Menu::MenuClosed);
    t.Method("ResetObject", &Menu::ResetObject);
    t.Method("DisableObject", &Menu::DisableObject);
}

void Menu::OnCreate() {
    _animtor = Ref<Animator>(GetComponent<Animator>());
    if (RectTransform* rect = GetComponent<RectTransform>()) {
        rect->StretchToParent();
    }
}

void Menu::OnStart() {
    // The full path is tried first, then the bare name; with neither, SetShield does nothing.
    SceneObject* shield = World().Find("Canvas/BlockAll");
    if (!shield) {
        shield = World().Find("BlockAll");
    }
    BlockAll = Ref<CanvasGroup>(shield ? shield->GetComponent<CanvasGroup>() : nullptr);
}

void Menu::FindShield() {
    if (!BlockAll) {
        SceneObject* shield = World().Find("BlockAll");
        BlockAll = Ref<CanvasGroup>(shield ? shield->GetComponent<CanvasGroup>() : nullptr);
    }
}

void Menu::SetShield(bool blockRays) {
    if (CanvasGroup* g = BlockAll.Get()) {
        g->blocksRaycasts = blockRays;
    }
}

void Menu::OpenMenu() {
    // A popup saved inactive is opened before its own start has run: find the shield now.
    FindShield();
    if (Animator* a = _animtor.Get()) {
        a->SetTrigger("tOpen");
        // A trigger stays set until a transition uses it, so a leftover tClose could close the
        // popup right after it opens.
        a->ResetTrigger("tClose");
    }
    SetShield(true);
}

void Menu::CloseMenu() {
    FindShield();
    if (Animator* a = _animtor.Get()) {
        a->SetTrigger("tClose");
        a->ResetTrigger("tOpen");
    }
    SetShield(true);
}

void Menu::MenuOpened() {
    SetShield(false);
}

void Menu::MenuClosed() {
    SetShield(false);
    // The object goes inactive only now, after the close clip; doing it earlier would cut the clip
    // off.
    ResetObject();
}

void Menu::ResetObject() {
    Object()->SetActive(false);
}

void Menu::DisableObject(std::string name) {
    if (SceneObject* o = World().Find(name); o && o->ActiveSelf()) {
        o->SetActive(false);
    }
}

} // namespace game
