#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// Fades and guards a whole subtree: its alpha multiplies into everything drawn below it; with
// blocksRaycasts off, nothing in the subtree takes pointer hits (they pass through); with
// interactable off, buttons below do not click.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;

    static void Describe(TypeInfo<CanvasGroup>& t);

    int AnimatedPropertyId(std::string_view name) const override;
    void SetAnimatedFloat(int id, float value) override;
    float GetAnimatedFloat(int id) const override;
    void OnAttach() override;
};

} // namespace engine
