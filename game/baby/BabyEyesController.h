#pragma once

#include "game/platform/scene.h"

namespace game {

// Makes the baby's eyeballs follow the finger: while the screen is touched each eyeball glides
// to a point 10 units from its eye's centre towards the touch; after the touch ends both glide
// back to the centre for two seconds.
class BabyEyesController : public Behaviour {
public:
    Ref<SceneObject> EyeLeft;
    Ref<SceneObject> EyeRight;
    Vec3 targetPosLeft;
    Vec3 targetPosRight;
    // Seconds since the touch ended, counted up to 2; 0 while touched.
    float timeLastMB = 0;

    static constexpr float kReach = 10;
    static constexpr float kFollowRate = 4;
    static constexpr float kReturnTime = 2;

    static void Describe(TypeInfo<BabyEyesController>& t);
    void OnStart() override;
    void OnFrame() override;
};

} // namespace game
