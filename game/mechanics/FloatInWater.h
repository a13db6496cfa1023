#pragma once

#include "game/platform/scene.h"

namespace game {

// A bath toy bobbing on the water, swaying sideways; when the bath drains it sinks away with
// the water.
class FloatInWater : public Behaviour {
public:
    // Vertical bob: radians per second and local units.
    float f = 2;
    float a = 3;
    // Horizontal sway.
    float f2 = 0.5f;
    float a2 = 2;
    // The bath is draining (the bath sets it when the plug is pulled). Shared by every floating
    // toy: the first to reach the bottom clears it, and the others stop where they are.
    static bool bEmptyWater;
    Vec3 StartPos;
    Vec3 EndPos{0, -1000, 0};
    // The point the toy bobs around.
    Vec3 tmpPos;
    float time = 0;
    // Draining progress, 0 to 1.
    float time2 = 0;

    static void Describe(TypeInfo<FloatInWater>& t);
    void OnStart() override;
    void OnFrame() override;
};

} // namespace game
