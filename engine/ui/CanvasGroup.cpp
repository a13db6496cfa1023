/*
 * Registers a canvas group's three settings as fields and lets animation drive alpha, its one
 * animated property, under id 0.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void CanvasGroup::Describe(TypeInfo<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("interactable", &CanvasGroup::interactable);
}

void CanvasGroup::OnAttach() {
    UiSystem::Ensure(World());
}

// Other names give -1, an id the setter ignores and the getter answers with 0.
int CanvasGroup::AnimatedPropertyId(std::string_view name) const {
    return name == "alpha" ? 0 : -1;
}

void CanvasGroup::SetAnimatedFloat(int id, float value) {
    if (id == 0) {
        alpha = value;
    }
}

float CanvasGroup::GetAnimatedFloat(int id) const {
    return id == 0 ? alpha : 0;
}

} // namespace engine
