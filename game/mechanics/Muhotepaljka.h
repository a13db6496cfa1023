#pragma once

#include "game/platform/animation.h"
#include "game/platform/input.h"
#include "game/platform/scene.h"

namespace game {

// The fly swatter. It sits on a tap area that covers where mosquitoes fly; its first child is
// the swatter picture with the animator (states "Smack" and "completed"). Once enabled the
// picture slides in; a tap sends it to the tapped point and strikes, and at the strike moment
// (the "Smack" clip's event, relayed from the child) every mosquito collider on "Tool1Interact"
// near the swatter's head hears "Smack".
class Muhotepaljka : public Behaviour {
public:
    // The swatter reacts; the minigame sets it when play begins.
    bool bEnabled = false;
    // A strike is under way, or the swatter has been put away.
    bool bAnimation = false;
    // The swatter's head, the centre of the strike circle.
    Ref<SceneObject> TestPoint;
    // Radius of the strike circle, world units.
    float testDistance = 0.5f;
    Ref<Animator> anim;
    Vec3 startPos;
    Vec3 endPos;
    // Progress of the current move of the picture, 0 to 1.
    float timePom = 0;
    // The swatter never goes above its height; found by name at the first tap when not set.
    Ref<SceneObject> TopMovementLimit;

    // Moves take a quarter of a second.
    static constexpr float kMoveRate = 4;
    // Where the picture waits off to the side and where it comes to rest when enabled.
    static constexpr Vec3 kRestStart{5, -2, 0};
    static constexpr Vec3 kRestEnd{0.5f, -2, 0};

    static void Describe(TypeInfo<Muhotepaljka>& t);

    void OnStart() override;
    void OnFrame() override;
    void OnPointerClick(const PointerEvent& e) override;

    // The strike moment: squashes what is in reach.
    void AnimSmackEnd();
    // Puts the swatter away for good.
    void Hide();

private:
    SceneObject* Picture() const { return Object()->Child(0); }
};

} // namespace game
