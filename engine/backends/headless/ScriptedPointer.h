#pragma once

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

#include <string>

namespace engine {

class SceneObject;

// The headless pointer aimed at world points and at scene objects, as a finger would aim at
// what it sees: through the main camera (the standard view without one). Tests and the
// autoplay driver share it. Each gesture runs frames as the backend does.
class ScriptedPointer {
public:
    ScriptedPointer(Runtime& runtime, HeadlessBackend& backend);

    Vec2 ScreenOf(Vec3 world) const;
    // A press off the screen is refused as a finger's would be: false, nothing happens, and
    // the log names the point (or `aimedAt`); see HeadlessBackend::Press.
    bool TapWorld(Vec3 world, const std::string& aimedAt = "");
    // Press at from, move to `to` over `seconds` (one move per frame), keep still for `hold`
    // seconds, release.
    bool DragWorld(Vec3 from, Vec3 to, float seconds, float hold = 0,
                   const std::string& aimedAt = "");

    // The object found by name or path if it is active in the hierarchy, else null.
    SceneObject* ActiveObject(const std::string& nameOrPath) const;
    // False (and nothing happens) when there is no such active object (or target), or when
    // the object lies off the screen (the log line names it).
    bool TapObject(const std::string& nameOrPath);
    bool DragObject(const std::string& nameOrPath, Vec3 to, float seconds, float hold = 0);
    bool DragObjectTo(const std::string& nameOrPath, const std::string& targetNameOrPath,
                      float seconds, float hold = 0);

private:
    Runtime& runtime_;
    HeadlessBackend& backend_;
};

} // namespace engine
