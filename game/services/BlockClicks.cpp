/*
 * Keeps a reference to the newest blocker and lets callers switch the shield's raycast blocking
 * now or after a wait. Each change first looks the shield up if it is not yet known, and does
 * nothing when none is found.
 */
#include "game/services/BlockClicks.h"

namespace game {

namespace {
Ref<BlockClicks> gInstance;
const bool gReset = engine::ResetOnNewRun(gInstance);
} // namespace

BlockClicks* BlockClicks::Instance() {
    return gInstance.Get();
}

void BlockClicks::Describe(TypeInfo<BlockClicks>& t) {
    t.Field("BlockAll", &BlockClicks::BlockAll);
}

void BlockClicks::OnCreate() {
    (void)gReset;
    gInstance = Ref<BlockClicks>(this);
    FindShield();
}

void BlockClicks::OnDestroy() {
    // A newer blocker may already have taken the place; the older one must not clear it.
    if (gInstance.Get() == this) {
        gInstance = {};
    }
}

void BlockClicks::FindShield() {
    if (BlockAll) {
        return;
    }
    if (SceneObject* o = World().Find("BlockAll")) {
        BlockAll = Ref<CanvasGroup>(o->GetComponent<CanvasGroup>());
    }
}

void BlockClicks::SetBlockAll(bool blockRays) {
    FindShield();
    if (CanvasGroup* g = BlockAll.Get()) {
        g->blocksRaycasts = blockRays;
    }
}

void BlockClicks::SetBlockAllDelay(float time, bool blockRays) {
    // Without this, an earlier delayed change could land after the newer one.
    StopSequence("SetBlockAllDelay");
    StartSequence("SetBlockAllDelay", SetBlockAllDelayRoutine(time, blockRays));
}

Sequence BlockClicks::SetBlockAllDelayRoutine(float time, bool blockRays) {
    FindShield();
    co_await Seconds(time);
    if (CanvasGroup* g = BlockAll.Get()) {
        g->blocksRaycasts = blockRays;
    }
}

} // namespace game
