#pragma once

#include "game/platform/scene.h"
#include "game/platform/ui.h"

namespace game {

// The scene's input shield: switches the raycast blocking of the "BlockAll" canvas group, at
// once or after a delay. One per scene; the newest one created is the Instance.
class BlockClicks : public Behaviour {
public:
    static BlockClicks* Instance();

    Ref<CanvasGroup> BlockAll;

    static void Describe(TypeInfo<BlockClicks>& t);
    void OnCreate() override;
    void OnDestroy() override;

    void SetBlockAll(bool blockRays);
    // Cancels a pending delayed change of this blocker, then applies blockRays after `time`.
    void SetBlockAllDelay(float time, bool blockRays);

private:
    Sequence SetBlockAllDelayRoutine(float time, bool blockRays);
    void FindShield();
};

} // namespace game
