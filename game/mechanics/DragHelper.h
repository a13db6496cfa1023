#pragma once

#include "game/platform/input.h"
#include "game/platform/scene.h"

#include <functional>
#include <vector>

namespace game {

// What every draggable thing of the scenes does the same way: it is lifted out of its parent into
// the drag holder, follows the finger (never above the scene's upper drag limit), and when it is
// let go without success, or the app comes back after losing focus mid-drag, it slides home and
// goes back under its old parent. The items keep their own fields (StartPosition, ParentOld,
// TopMovementLimit, appFoucs, ...); these helpers work on them.
class DragHelper {
public:
    // A scene that names no limit for the item gets the one called "TopMovementLimit", if any.
    static void FindTopLimit(Ref<SceneObject>& limit);

    // Moves the item under the drag holder, keeping where it is on screen. With holderToParent the
    // holder first goes to the item's parent, so the holder's own offset does not show.
    static void Lift(SceneObject& item, SceneObject* holder, bool holderToParent);

    // The offset from the pointer's world point to the item, so the item keeps its grip.
    static Vec3 Grip(const SceneObject& item, Vec2 screen);

    // Where the pointer puts the item this frame: its world point plus the grip, no higher than the
    // limit. `above` is how far the item's top reaches above its position.
    static Vec3 PointerGoal(Vec3 grip, const SceneObject* limit, float above = 0);

    // One frame of following: the item eases towards the goal, `speed` per second.
    static void Follow(SceneObject& item, Vec3 goal, float speed);

    // Records the app's focus; true when it comes back after being lost.
    static bool FocusRegained(bool focused, bool& appFoucs);

    // Where a small finger's drop counts. Besides each item's own reach, a drop counts wherever the
    // item's picture touches the target's visible area: boxes in world units.
    struct Box {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool Overlaps(const Box& o) const {
            return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
        }
    };
    // The boxes of the pictures shown in `o` and below it (active, enabled, not see-through).
    static std::vector<Box> PictureBoxes(const SceneObject& o);
    // The box of the object's own picture or rectangle, shown or not.
    static bool RectBox(const SceneObject& o, Box& out);
    // Whether any picture of the item touches any of the area's boxes.
    static bool Touches(const SceneObject& item, const std::vector<Box>& area);
    static bool Touches(const SceneObject& item, const SceneObject& area) {
        return Touches(item, PictureBoxes(area));
    }

    // What a target point belongs to, whose pictures a drop may touch: its parent, unless that
    // is a root of the scene (the canvas), which would take the whole screen.
    static const SceneObject* TargetArea(const SceneObject* target);

    // The gentle "no" before a refused item goes back: a small wiggle of kNoSeconds with a soft
    // sound. NoWiggle gives the item's tilt (degrees) at time t of the wiggle.
    static constexpr float kNoSeconds = 0.35f;
    static constexpr float kNoDegrees = 9;
    static float NoWiggle(float t);
    static void SayNo();
    // Something taken out of its turn shakes once where it lies (no sound): the owner's sequence
    // "ShakeNo". EndShake stops it and sets the object straight, for a grab that comes next.
    static void ShakeNo(Behaviour& owner, SceneObject* what);
    static void EndShake(Behaviour& owner, SceneObject* what);

    struct Slide {
        // Progress per second (2: half a second), or, when speed > 0, world units per second; a
        // distance below kNear is then not slid at all.
        float rate = 2;
        float speed = 0;
        // Seconds to wait before moving (counted as moving back already).
        float delay = 0;
        // When set, the slide first lets one fixed step pass, then gives up if this says so.
        std::function<bool()> settle;
        // A refused drop: the gentle "no" first, where the item was let go.
        bool refused = false;
        // Every fixed step of the slide, with its progress.
        std::function<void(float)> onStep;
        // Home and back under its parent.
        std::function<void()> onHome;
    };
    static constexpr float kNear = 0.05f;

    // The slide home of owner's object: nothing while bMovingBack is set, otherwise sets it for the
    // slide's time. At the end the object is at `home`, under `parent` when that still exists.
    static Sequence SlideHome(Behaviour& owner, Vec3 home, Ref<SceneObject> parent,
                              bool& bMovingBack, Slide slide);
};

} // namespace game
