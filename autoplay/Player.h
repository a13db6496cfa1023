#pragma once

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/ScriptedPointer.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace autoplay {

// Plays the game the way a child would: it looks at the scene (objects, their active flags)
// and acts only through the pointer of a headless backend, one frame at a time. Scripts and
// end-to-end tests share it, so a script that works is also a proof that the scene plays.
//
// Every wait has a limit in game time and in frames; a wait or a gesture that cannot happen
// returns false and leaves in `stuck` what it was waiting for, so a script can simply
// `return false` on it.
//
// While a script plays (BeginScript .. EndScript) the player also keeps it from doing what no
// script may: it throws Halted out of the script, from the frame where it happens, when the
// script's scene is no longer the one loaded, when the run was asked to end, when the script
// has used up its frames, or when it goes on asking without letting a frame run. So no script
// reads a scene that is gone, and none can spin. A press that would land on one of the ways
// out of the scene (Home, Next) is refused as a miss.
class Player {
public:
    // Why a script was stopped; the driver catches it and reports where.
    class Halted : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    Player(engine::Runtime& runtime, engine::HeadlessBackend& backend);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    engine::Runtime& rt() { return runtime_; }
    double Time() const { return runtime_.Time(); }

    // Called before every tap and drag with what it aims at (an object's path, or empty for a
    // bare point), where it presses and where it lets go (the same point for a tap), in world
    // points: a layout check looks at the screen as the player is about to touch it.
    std::function<void(const std::string& aimedAt, engine::Vec3 from, engine::Vec3 to)>
        beforeGesture;

    // What the last failed wait or gesture was about; empty while nothing failed.
    std::string stuck;
    // Records what a script could not do, for its report line; always false.
    bool Stuck(const std::string& what);

    // The script of the loaded scene begins: the limits above hold until EndScript. The ways
    // out are object paths a script's presses must not land on.
    void BeginScript(float maxSeconds, std::vector<std::string> waysOut);
    void EndScript();
    // The number of the script's last action (1 for its first wait or gesture), and what it was.
    int Step() const { return step_; }
    const std::string& Action() const { return action_; }

    // Runs frames until that scene is loaded; false (stuck) when the time is up first.
    bool RunUntilScene(const std::string& name, float seconds);
    // Runs frames until the condition holds (checked before every frame); false (stuck:
    // "waited <seconds> s for <what>") when the time is up first.
    bool WaitUntil(const std::function<bool()>& condition, float seconds, const std::string& what);
    // Runs frames until the object is active in the hierarchy.
    bool WaitActive(const std::string& path, float seconds);
    void Wait(float seconds);

    // The object found by name or path, or null; Active() only if it is active in the hierarchy.
    engine::SceneObject* Find(const std::string& nameOrPath);
    bool Active(const std::string& nameOrPath);
    // Active and its position on the screen (a popup slid away is active but not shown).
    bool Shown(const std::string& nameOrPath);

    // The pointer at world points (the main camera's view; the standard view without one).
    // False (stuck) when the press would be off the screen, where no finger reaches, or on a
    // way out of the scene.
    engine::Vec2 ScreenOf(engine::Vec3 world) const;
    bool TapWorld(engine::Vec3 world);
    // Press at from, move to `to` over `seconds`, keep still for `hold` seconds, release.
    bool DragWorld(engine::Vec3 from, engine::Vec3 to, float seconds, float hold = 0);
    // The finger itself, in screen pixels (y up), one frame per call: a press as above, moves
    // that stay on the screen, the release.
    bool Press(engine::Vec2 screen);
    void MoveTo(engine::Vec2 screen);
    void Release();
    // The device's back key (the driver's way home when a script is stuck).
    void BackKey();
    engine::Vec2 PointerPosition() const { return backend_.PointerPosition(); }
    bool PointerDown() const { return backend_.PointerDown(); }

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

    // Asks without a frame between them, before a script counts as spinning.
    static constexpr int kCallsWithoutFrame = 100000;

private:
    // Counts a script's action and throws Halted when it may not go on.
    void Act(const std::string& what);
    void Check();
    void AfterFrame();
    [[noreturn]] void Halt(const std::string& why);
    bool ShownOrStuck(const std::string& nameOrPath);
    // The way out a press at that screen point would land on, or empty.
    std::string WayOutAt(engine::Vec2 screen);
    bool PressAllowed(engine::Vec2 screen, const std::string& aimedAt);
    void BeforeGesture(const std::string& aimedAt, engine::Vec3 from, engine::Vec3 to);

    engine::Runtime& runtime_;
    engine::HeadlessBackend& backend_;
    engine::ScriptedPointer pointer_;
    // The script's watch: its scene, its last frame, its ways out.
    bool playing_ = false;
    std::string scene_;
    uint64_t lastFrame_ = 0;
    std::vector<std::string> waysOut_;
    int callsWithoutFrame_ = 0;
    int step_ = 0;
    std::string action_;
};

} // namespace autoplay
