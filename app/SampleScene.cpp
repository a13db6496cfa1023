#include "app/SampleScene.h"

#include "app/SampleBounce.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Sprite.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenOverlay.h"

namespace app {

using namespace engine;

namespace {
SceneObject* Stretched(Runtime& rt, const char* name, SceneObject* parent, Vec2 min, Vec2 max,
                       Color color) {
    SceneObject* o = rt.CreateObject(name, parent);
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchors(min, max);
    r->SetSizeDelta({0, 0});
    // Centred on its anchors. Placed by hand: while a scene is being built the canvas has not
    // taken the screen's size yet, so anchored positions would be measured from nothing.
    Vec2 mid = (min + max) * 0.5f - Vec2{0.5f, 0.5f};
    o->SetLocalPosition({mid.x * Canvas::ScreenSize(rt).x, mid.y * Canvas::kReferenceHeight, 0});
    o->AddComponent<Image>()->color = color;
    return o;
}
} // namespace

void SampleScene::Register(Runtime& rt) {
    rt.RegisterScene(kName, [](Runtime& r, const std::string&) { return Build(r); });
}

bool SampleScene::Build(Runtime& rt) {
    SceneObject* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    Stretched(rt, "Sky", canvas, {0, 0}, {1, 1}, {0.80f, 0.92f, 0.98f, 1});
    Stretched(rt, "Meadow", canvas, {0, 0}, {1, 0.22f}, {0.66f, 0.88f, 0.62f, 1});
    SceneObject* sun = rt.CreateObject("Sun", canvas);
    auto* image = sun->AddComponent<Image>();
    image->sprite = ScreenOverlay::OverlaySprite("HouseAdverts/sun");
    if (!image->sprite) {
        image->color = {1.0f, 0.78f, 0.24f, 1};
    }
    sun->AddComponent<SampleBounce>();
    return true;
}

} // namespace app
