#include "game/wardrobe/TopMenuButtons.h"

#include "game/services/SoundManager.h"

#include <algorithm>

namespace game {

void TopMenuButtons::Describe(TypeInfo<TopMenuButtons>& t) {
    t.Field("scrollRect", &TopMenuButtons::scrollRect);
    t.Field("content", &TopMenuButtons::content);
    t.Field("speed", &TopMenuButtons::speed);
    t.Method("ButtonPrevDown", &TopMenuButtons::ButtonPrevDown);
    t.Method("ButtonPrevUp", &TopMenuButtons::ButtonPrevUp);
    t.Method("ButtonNextDown", &TopMenuButtons::ButtonNextDown);
    t.Method("ButtonNextUp", &TopMenuButtons::ButtonNextUp);
    t.Method("MenuChanged", &TopMenuButtons::MenuChanged);
}

void TopMenuButtons::OnStart() {
    MenuChanged();
}

void TopMenuButtons::ButtonPrevDown() {
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->Play_ButtonClick();
    }
    bNext = false;
    bPrev = true;
}

void TopMenuButtons::ButtonPrevUp() {
    bNext = bPrev = false;
}

void TopMenuButtons::ButtonNextDown() {
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->Play_ButtonClick();
    }
    bNext = true;
    bPrev = false;
}

void TopMenuButtons::ButtonNextUp() {
    bNext = bPrev = false;
}

// speed = W * 0.35 / (W - V + 1). A strip no wider than its view (a few placed items, or the
// width before the first fill) has nothing to scroll: the divisor would be zero or negative and
// drive the strip past its end, so the speed is 0 there.
void TopMenuButtons::MenuChanged() {
    RectTransform* c = content.Get();
    ScrollRect* sr = scrollRect.Get();
    if (!c || !sr) {
        return;
    }
    auto* view = sr->Object()->GetComponent<RectTransform>();
    float w = c->Size().x;
    float v = view ? view->Size().x : 0;
    float divisor = w - v + 1;
    speed = divisor <= 0 ? 0 : w * 0.35f / divisor;
}

void TopMenuButtons::OnFrame() {
    ScrollRect* sr = scrollRect.Get();
    if (!sr) {
        return;
    }
    float pos = sr->HorizontalNormalizedPosition();
    float dt = World().DeltaTime();
    if (bPrev && pos > 0) {
        sr->SetHorizontalNormalizedPosition(std::clamp(pos - dt * speed, 0.0f, 1.0f));
    } else if (bNext && pos < 1) {
        sr->SetHorizontalNormalizedPosition(std::clamp(pos + dt * speed, 0.0f, 1.0f));
    }
}

} // namespace game
