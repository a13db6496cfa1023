/*
 * Works out an object's place and shape afresh from the world's time each frame, so no state is
 * carried between frames.
 */
#include "app/SampleBounce.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <cmath>

namespace app {

void SampleBounce::Describe(engine::TypeInfo<SampleBounce>& t) {
    t.Field("height", &SampleBounce::height);
    t.Field("period", &SampleBounce::period);
}
BEHAVIOUR(SampleBounce)

void SampleBounce::OnFrame() {
    float t = static_cast<float>(World().Time());
    float phase = std::fmod(t / period, 1.0f);
    float hop = 4 * phase * (1 - phase); // 0 at each landing, 1 at the top
    float x = std::sin(t * 0.5f) * 520;
    Object()->SetLocalPosition({x, -230 + hop * height, 0});
    // Below a hop of 0.15 the object flattens: at 0 it is 0.85 high and 1.15 wide.
    float squash = hop < 0.15f ? 1 - (0.15f - hop) : 1;
    Object()->SetLocalScale({2 - squash, squash, 1});
}

} // namespace app
