#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace app {

// Bounces its object across the screen of the sample scene, squashing a little at each landing.
class SampleBounce : public engine::Behaviour {
public:
    float height = 330; // UI units
    float period = 1.1f;
    static void Describe(engine::TypeInfo<SampleBounce>& t);
    void OnFrame() override;
};

} // namespace app
