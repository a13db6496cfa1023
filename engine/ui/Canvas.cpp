#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

void Canvas::Describe(TypeInfo<Canvas>&) {}
COMPONENT(Canvas)

Vec2 Canvas::ScreenSize(Runtime& rt) {
    float w = static_cast<float>(std::max(1, rt.ScreenWidth()));
    float h = static_cast<float>(std::max(1, rt.ScreenHeight()));
    return {kReferenceHeight * w / h, kReferenceHeight};
}

void Canvas::OnAttach() {
    SceneObject* o = Object();
    if (!o->Parent()) {
        o->SetLocalPosition({0, 0, 0});
    }
    float s = 1 / kUnitsPerWorldUnit;
    o->SetLocalScale({s, s, 1});
    if (auto* rt = FindExact<RectTransform>(o)) {
        rt->SetIsCanvas(true);
    }
    UiSystem::Ensure(World());
}

} // namespace engine
