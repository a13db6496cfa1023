#pragma once

#include "game/platform/scene.h"
#include "game/platform/ui.h"

namespace game {

// The top menu's two arrows: while one is held the strip scrolls towards that end at about
// 0.35 content widths per second, whatever the number of buttons.
class TopMenuButtons : public Behaviour {
public:
    bool bNext = false;
    bool bPrev = false;
    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> content;
    // Normalised position per second.
    float speed = 1;

    static void Describe(TypeInfo<TopMenuButtons>& t);

    void OnStart() override;
    void OnFrame() override;

    void ButtonPrevDown();
    void ButtonPrevUp();
    void ButtonNextDown();
    void ButtonNextUp();
    // The strip was refilled: its width changed, so does the speed.
    void MenuChanged();
};

} // namespace game
