/*
 * Turns a script's waits and gestures into pointer input and single frames on the headless
 * backend, and stops the script once it may not go on. Waits and gestures pass through Act, which
 * numbers the action, counts it against the spin limit and runs Check; the backend's watch
 * callback clears that count and runs Check again. What merely cannot be done ends in Stuck and a
 * false result, while a broken limit ends in Halt. Outside BeginScript and EndScript these limits
 * are off, so a driver can use the same methods freely.
 */
#include "autoplay/Player.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/services/BlockClicks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace autoplay {

namespace {
// %g drops trailing zeros, so 5 reads "5" and 0.35f reads "0.35".
std::string SecondsText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}

std::string PointText(engine::Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}
} // namespace

Player::Player(engine::Runtime& runtime, engine::HeadlessBackend& backend)
    : runtime_(runtime), backend_(backend), pointer_(runtime, backend) {
    // The callback holds this object's address, so the destructor has to clear it before the
    // backend runs another frame.
    backend_.watch = [this] { AfterFrame(); };
}

Player::~Player() {
    backend_.watch = nullptr;
}

bool Player::Stuck(const std::string& what) {
    // Replaces the previous reason; a later success does not clear it, BeginScript does.
    stuck = what;
    return false;
}

void Player::BeginScript(float maxSeconds, std::vector<std::string> waysOut) {
    playing_ = true;
    scene_ = runtime_.SceneName();
    // Rounded up to whole frames: 240 s at a frameTime of 0.25 is 960 frames, so a script begun at
    // frame 100 may still act in frame 1060 and is halted in 1061.
    lastFrame_ =
        runtime_.FrameCount() + static_cast<uint64_t>(std::ceil(maxSeconds / backend_.frameTime));
    waysOut_ = std::move(waysOut);
    callsWithoutFrame_ = 0;
    step_ = 0;
    action_.clear();
    stuck.clear();
}

// The step, the action and the stuck text stay readable for the report.
void Player::EndScript() {
    playing_ = false;
    waysOut_.clear();
}

void Player::Halt(const std::string& why) {
    playing_ = false; // the driver takes over from here
    stuck = why;
#if defined(__cpp_exceptions)
    // From the watch, this unwinds through the backend call that ran it and then through the
    // script, so neither may swallow it.
    throw Halted(why);
#else
    // Built without exceptions (the WebAssembly module) nothing can leave the script from here:
    // the run ends with the reason, where the desktop would report the minigame stuck and go on.
    std::fprintf(stderr, "autoplay: the run stops: %s\n", why.c_str());
    // abort() need not flush open streams, so the reason is pushed out first.
    std::fflush(stderr);
    std::abort();
#endif
}

void Player::Check() {
    if (!playing_) {
        return;
    }
    // When several limits are broken at once, the first one tested here gives the reason.
    if (runtime_.QuitRequested()) {
        Halt("the run was asked to end");
    }
    if (runtime_.SceneName() != scene_) {
        Halt("its scene was left for \"" + runtime_.SceneName() + "\"");
    }
    if (runtime_.FrameCount() > lastFrame_) {
        Halt("it ran out of time");
    }
}

void Player::AfterFrame() {
    callsWithoutFrame_ = 0;
    Check();
}

void Player::Act(const std::string& what) {
    if (!playing_) {
        return;
    }
    // Recorded before the limits are tested, so a halt is reported against the action that ran
    // into it.
    ++step_;
    action_ = what;
    if (++callsWithoutFrame_ > kCallsWithoutFrame) {
        Halt("it went on without letting a frame run");
    }
    Check();
}

bool Player::WaitUntil(const std::function<bool()>& condition, float seconds,
                       const std::string& what) {
    Act(what.empty() ? "wait" : "wait for " + what);
    // Bounded in frames as well as in game time: a frame of a run asked to quit does not run,
    // and a clock that stood still would not end the wait either.
    const double end = runtime_.Time() + seconds;
    // The two spare frames let the clock end a normal wait: 1.5 s at a frameTime of 0.25 gives 6 +
    // 2 = 8 frames at most.
    const int maxFrames = static_cast<int>(std::ceil(seconds / backend_.frameTime)) + 2;
    for (int frame = 0; frame < maxFrames && runtime_.Time() < end; ++frame) {
        if (condition()) {
            return true;
        }
        if (runtime_.QuitRequested()) {
            return Stuck("the run ended while waiting for " + what);
        }
        backend_.RunFrames(1);
    }
    // The loop tests only before a frame, so this catches a condition met by the last one. With 0
    // seconds it is the single test, and no frame runs.
    return condition() || Stuck("waited " + SecondsText(seconds) + " s for " + what);
}

bool Player::RunUntilScene(const std::string& name, float seconds) {
    // During a script, arriving in another scene would halt it in Check, so waiting for a scene
    // change belongs outside one.
    if (WaitUntil([&] { return runtime_.SceneName() == name; }, seconds, "")) {
        return true;
    }
    return Stuck("waited " + SecondsText(seconds) + " s for the scene \"" + name +
                 "\" (still in \"" + runtime_.SceneName() + "\")");
}

bool Player::WaitActive(const std::string& path, float seconds) {
    return WaitUntil([&] { return Active(path); }, seconds, path + " to be shown");
}

void Player::Wait(float seconds) {
    Act("wait " + SecondsText(seconds) + " s");
    backend_.RunFor(seconds);
}

bool Player::WaitSceneShown(float seconds) {
    // The scene's own start blocks taps in its first frame; before it, the shield of a scene
    // just loaded can still read open.
    backend_.RunFrames(1);
    // A missing TransitionImageC counts as uncovered, because Active is false for an object not
    // found.
    return WaitUntil([&] { return !Active("TransitionImageC") && ClicksOpen(); }, seconds,
                     "the scene \"" + runtime_.SceneName() + "\" to be shown");
}

engine::SceneObject* Player::Find(const std::string& nameOrPath) {
    // Lookups count too, or a loop that only polls objects would never reach Act and its limit.
    // They are not steps.
    if (playing_ && ++callsWithoutFrame_ > kCallsWithoutFrame) {
        Halt("it went on without letting a frame run");
    }
    return runtime_.Find(nameOrPath);
}

bool Player::Active(const std::string& nameOrPath) {
    engine::SceneObject* o = Find(nameOrPath);
    return o && o->ActiveInHierarchy();
}

bool Player::Shown(const std::string& nameOrPath) {
    engine::SceneObject* o = Find(nameOrPath);
    if (!o || !o->ActiveInHierarchy()) {
        return false;
    }
    return backend_.OnScreen(ScreenOf(o->Position()));
}

engine::Vec2 Player::ScreenOf(engine::Vec3 world) const {
    return pointer_.ScreenOf(world);
}

void Player::BeforeGesture(const std::string& aimedAt, engine::Vec3 from, engine::Vec3 to) {
    // Runs ahead of the press checks, so the hook also sees gestures that are then refused.
    if (beforeGesture) {
        beforeGesture(aimedAt, from, to);
    }
}

std::string Player::WayOutAt(engine::Vec2 screen) {
    auto* ui = runtime_.FindSystem<engine::UiSystem>();
    engine::SceneObject* hit = ui ? ui->Raycast(screen) : nullptr;
    for (const std::string& path : waysOut_) {
        // Looked up directly in the runtime, so these searches do not use up the script's calls.
        engine::SceneObject* way = runtime_.Find(path);
        // Climbs from the object hit to its ancestors, so a press on a label inside a way out
        // counts as a press on it.
        for (engine::SceneObject* o = hit; way && o; o = o->Parent()) {
            if (o == way) {
                return path;
            }
        }
    }
    return "";
}

bool Player::PressAllowed(engine::Vec2 screen, const std::string& aimedAt) {
    // The driver itself has to press Next, so nothing is refused outside a script.
    if (!playing_) {
        return true;
    }
    std::string way = WayOutAt(screen);
    if (way.empty()) {
        return true;
    }
    return Stuck("a press at " + PointText(screen) + (aimedAt.empty() ? "" : " on " + aimedAt) +
                 " would land on " + way + " and leave the scene");
}

bool Player::Press(engine::Vec2 screen) {
    Act("press at " + PointText(screen));
    // The order matters: a refused press never reaches the backend and keeps its own reason, and
    // LastRefusal is read only after the backend has failed.
    return PressAllowed(screen, "") && (backend_.Press(screen) || Stuck(backend_.LastRefusal()));
}

void Player::MoveTo(engine::Vec2 screen) {
    Act("move to " + PointText(screen));
    backend_.MoveTo(screen);
}

void Player::Release() {
    Act("release");
    backend_.Release();
}

void Player::BackKey() {
    Act("back key");
    backend_.BackKey();
}

bool Player::TapWorld(engine::Vec3 world) {
    engine::Vec2 at = ScreenOf(world);
    Act("tap at " + PointText(at));
    BeforeGesture("", world, world);
    return PressAllowed(at, "") && (pointer_.TapWorld(world) || Stuck(backend_.LastRefusal()));
}

bool Player::DragWorld(engine::Vec3 from, engine::Vec3 to, float seconds, float hold) {
    engine::Vec2 at = ScreenOf(from);
    Act("drag from " + PointText(at));
    BeforeGesture("", from, to);
    // Only the starting point is checked; a drag may pass over a way out or end on one.
    return PressAllowed(at, "") &&
           (pointer_.DragWorld(from, to, seconds, hold) || Stuck(backend_.LastRefusal()));
}

bool Player::ClicksOpen() const {
    game::BlockClicks* shield = game::BlockClicks::Instance();
    engine::CanvasGroup* group = shield ? shield->BlockAll.Get() : nullptr;
    // Without a shield or its group nothing blocks taps, so waits end at once in such a scene.
    return !group || !group->blocksRaycasts;
}

bool Player::WaitClicksOpen(float seconds) {
    return WaitUntil([&] { return ClicksOpen(); }, seconds, "the screen to take taps again");
}

bool Player::ShownOrStuck(const std::string& nameOrPath) {
    engine::SceneObject* o = Find(nameOrPath);
    if (o && o->ActiveInHierarchy()) {
        return PressAllowed(ScreenOf(o->Position()), nameOrPath);
    }
    return Stuck((o ? nameOrPath + " is not shown" : "no " + nameOrPath));
}

bool Player::TapObject(const std::string& nameOrPath) {
    Act("tap " + nameOrPath);
    // For a missing or inactive object the hook is skipped, and ShownOrStuck below gives the
    // reason.
    if (engine::SceneObject* o = pointer_.ActiveObject(nameOrPath)) {
        BeforeGesture(nameOrPath, o->Position(), o->Position());
    }
    return ShownOrStuck(nameOrPath) &&
           (pointer_.TapObject(nameOrPath) || Stuck(backend_.LastRefusal()));
}

bool Player::DragObject(const std::string& nameOrPath, engine::Vec3 to, float seconds, float hold) {
    Act("drag " + nameOrPath);
    if (engine::SceneObject* o = pointer_.ActiveObject(nameOrPath)) {
        BeforeGesture(nameOrPath, o->Position(), to);
    }
    return ShownOrStuck(nameOrPath) &&
           (pointer_.DragObject(nameOrPath, to, seconds, hold) || Stuck(backend_.LastRefusal()));
}

bool Player::DragObjectTo(const std::string& nameOrPath, const std::string& targetNameOrPath,
                          float seconds, float hold) {
    engine::SceneObject* target = Find(targetNameOrPath);
    if (!target) {
        return Stuck("no " + targetNameOrPath + " to drag " + nameOrPath + " to");
    }
    // The target's position is read once, before the drag, so a target that moves meanwhile is not
    // followed. It has to exist but need not be active.
    return DragObject(nameOrPath, target->Position(), seconds, hold);
}

} // namespace autoplay
