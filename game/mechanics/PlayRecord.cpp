/*
 * Adds speed times frame time to the local rotation while bRotate is set, so a 0.1 s frame turns
 * it 26 degrees.
 */
#include "game/mechanics/PlayRecord.h"

namespace game {

void PlayRecord::Describe(TypeInfo<PlayRecord>& t) {
    t.Field("bRotate", &PlayRecord::bRotate);
}

void PlayRecord::OnFrame() {
    if (bRotate) {
        Object()->SetLocalRotation(Object()->LocalRotation() +
                                   recordRotSpeed * World().DeltaTime());
    }
}

} // namespace game
