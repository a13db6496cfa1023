#include "game/mechanics/FloatInWater.h"

#include "game/platform/ui.h"

#include <cmath>

namespace game {

bool FloatInWater::bEmptyWater = false;

namespace {
const bool gReset = engine::ResetOnNewRun(FloatInWater::bEmptyWater);
}

void FloatInWater::Describe(TypeInfo<FloatInWater>& t) {
    t.Field("f", &FloatInWater::f);
    t.Field("a", &FloatInWater::a);
    t.Field("f2", &FloatInWater::f2);
    t.Field("a2", &FloatInWater::a2);
}

void FloatInWater::OnStart() {
    bEmptyWater = false;
    StartPos = tmpPos = Object()->LocalPosition();
    EndPos = Vec3{0, -1000, 0};
    // In a pool of water with a rectangle, the toy goes down only to the bottom of the water:
    // sinking further it would fall through the tub and show on the floor below it.
    if (SceneObject* water = Object()->Parent()) {
        if (auto* rect = water->GetComponent<RectTransform>()) {
            EndPos.y = rect->Rect().y;
        }
    }
}

void FloatInWater::OnFrame() {
    float dt = World().DeltaTime();
    if (bEmptyWater) {
        // Down with the water in 2 s.
        time2 += 0.5f * dt;
        tmpPos = Lerp(StartPos, EndPos, time2);
        if (time2 > 1) {
            bEmptyWater = false;
        }
    }
    time += dt;
    Object()->SetLocalPosition(tmpPos + Vec3{a2 * std::sin(f2 * time), a * std::sin(f * time), 0});
}

} // namespace game
