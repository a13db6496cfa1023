/*
 * Turns world points and scene objects into screen positions and plays taps and drags there
 * through the headless backend. The object calls look up a name, take the object's position and go
 * on to the world calls, which project it with ScreenOf. A refused press comes back through them
 * as false. Both ends of a drag are projected before its first frame, so an object or camera that
 * moves meanwhile is not followed.
 */
#include "engine/backends/headless/ScriptedPointer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScriptedPointer::ScriptedPointer(Runtime& runtime, HeadlessBackend& backend)
    : runtime_(runtime), backend_(backend) {}

Vec2 ScriptedPointer::ScreenOf(Vec3 world) const {
    if (Camera* cam = Camera::Main()) {
        Vec3 p = cam->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The standard view: the world is 10 units high, centred on the screen (y up).
    float perUnit = float(runtime_.ScreenHeight()) / 10.0f;
    // On a 1920x1080 screen a unit is 108 pixels, so world (2, -1) lands on (1176, 432).
    return {float(runtime_.ScreenWidth()) / 2 + world.x * perUnit,
            float(runtime_.ScreenHeight()) / 2 + world.y * perUnit};
}

bool ScriptedPointer::TapWorld(Vec3 world, const std::string& aimedAt) {
    return backend_.Tap(ScreenOf(world), aimedAt);
}

bool ScriptedPointer::DragWorld(Vec3 from, Vec3 to, float seconds, float hold,
                                const std::string& aimedAt) {
    if (hold <= 0) {
        return backend_.Drag(ScreenOf(from), ScreenOf(to), seconds, aimedAt);
    }
    Vec2 a = ScreenOf(from), b = ScreenOf(to);
    if (!backend_.Press(a, aimedAt)) {
        return false;
    }
    // Half a second at 1/60 s per frame gives 30 moves. At least one move is made, so a drag of
    // zero seconds still reaches its end and the division below never meets zero.
    int steps = std::max(1, static_cast<int>(std::lround(seconds / backend_.frameTime)));
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 skips the point already pressed, and the last step's fraction is exactly
        // 1.
        backend_.MoveTo(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    backend_.RunFor(hold);
    backend_.Release();
    return true;
}

SceneObject* ScriptedPointer::ActiveObject(const std::string& nameOrPath) const {
    SceneObject* o = runtime_.Find(nameOrPath);
    return o && o->ActiveInHierarchy() ? o : nullptr;
}

bool ScriptedPointer::TapObject(const std::string& nameOrPath) {
    SceneObject* o = ActiveObject(nameOrPath);
    if (!o) {
        return false;
    }
    return TapWorld(o->Position(), nameOrPath);
}

bool ScriptedPointer::DragObject(const std::string& nameOrPath, Vec3 to, float seconds,
                                 float hold) {
    SceneObject* o = ActiveObject(nameOrPath);
    if (!o) {
        return false;
    }
    return DragWorld(o->Position(), to, seconds, hold, nameOrPath);
}

bool ScriptedPointer::DragObjectTo(const std::string& nameOrPath,
                                   const std::string& targetNameOrPath, float seconds, float hold) {
    // The target only lends its position, read before the press; the active check is made on the
    // dragged object.
    SceneObject* target = runtime_.Find(targetNameOrPath);
    return target && DragObject(nameOrPath, target->Position(), seconds, hold);
}

} // namespace engine
