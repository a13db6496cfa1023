#pragma once

#include "game/platform/scene.h"

namespace game {

// A gramophone record that spins clockwise while bRotate is set (by the scene or a clip).
class PlayRecord : public Behaviour {
public:
    bool bRotate = false;
    // Degrees per second about z; negative is clockwise.
    float recordRotSpeed = -260;

    static void Describe(TypeInfo<PlayRecord>& t);
    void OnFrame() override;
};

} // namespace game
