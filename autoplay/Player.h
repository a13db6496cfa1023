#pragma once

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/ScriptedPointer.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

namespace autoplay {

// Plays the game the way a child would: it looks at the scene (objects, their active flags)
// and acts only through the pointer of a headless backend, one frame at a time. Scripts and
// end-to-end tests share it, so a script that works is also a proof that the scene plays.
//
// Every wait has a limit; a wait or a gesture that cannot happen returns false and leaves in
// `stuck` what it was waiting for, so a script can simply `return false` on it.
class Player {
public:
    Player(engine::Runtime& runtime, engine::HeadlessBackend& backend);

    engine::Runtime& rt() { return runtime_; }
    engine::HeadlessBackend& backend() { return backend_; }
    double Time() const { return runtime_.Time(); }

    // What the last failed wait or gesture was about; empty while nothing failed.
    std::string stuck;
    // Records what a script could not do, for its report line; always false.
    bool Stuck(const std::string& what);

    // Runs frames until that scene is loaded; false (stuck) when the time is up first.
    bool RunUntilScene(const std::string& name, float seconds);
    // Runs frames until the condition holds (checked before every frame); false (stuck:
    // "waited <seconds> s for <what>") when the time is up first.
    bool WaitUntil(const std::function<bool()>& condition, float seconds, const std::string& what);
    // Runs frames until the object is active in the hierarchy.
    bool WaitActive(const std::string& path, float seconds);
    void Wait(float seconds);

    // The object found by name or path, or null; Active() only if it is active in the hierarchy.
    engine::SceneObject* Find(const std::string& nameOrPath) const;
    bool Active(const std::string& nameOrPath) const;
    // Active and its position on the screen (a popup slid away is active but not shown).
    bool Shown(const std::string& nameOrPath) const;

    // The pointer at world points (the main camera's view; the standard view without one).
    engine::Vec2 ScreenOf(engine::Vec3 world) const;
    // False (stuck) when the press would be off the screen: no finger reaches there.
    bool TapWorld(engine::Vec3 world);
    // Press at from, move to `to` over `seconds`, keep still for `hold` seconds, release.
    bool DragWorld(engine::Vec3 from, engine::Vec3 to, float seconds, float hold = 0);

    // The pointer at the world position of an object. False (stuck, and nothing happens) when
    // there is no such active object, or it lies off the screen.
    bool TapObject(const std::string& nameOrPath);
    bool DragObject(const std::string& nameOrPath, engine::Vec3 to, float seconds, float hold = 0);
    bool DragObjectTo(const std::string& nameOrPath, const std::string& targetNameOrPath,
                      float seconds, float hold = 0);

    // True while the scene's input shield lets taps through (a child would try again).
    bool ClicksOpen() const;
    // Runs frames until the shield is down; false (stuck) when the time is up first.
    bool WaitClicksOpen(float seconds);
    // Runs frames until the scene change has uncovered the screen and taps go through again:
    // where a script starts after a scene loads.
    bool WaitSceneShown(float seconds);

private:
    bool ShownOrStuck(const std::string& nameOrPath);

    engine::Runtime& runtime_;
    engine::HeadlessBackend& backend_;
    engine::ScriptedPointer pointer_;
};

} // namespace autoplay
