#include "autoplay/Player.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/BlockClicks.h"

#include <cstdio>

namespace autoplay {

namespace {
std::string SecondsText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}
} // namespace

Player::Player(engine::Runtime& runtime, engine::HeadlessBackend& backend)
    : runtime_(runtime), backend_(backend), pointer_(runtime, backend) {}

bool Player::Stuck(const std::string& what) {
    stuck = what;
    return false;
}

bool Player::WaitUntil(const std::function<bool()>& condition, float seconds,
                       const std::string& what) {
    // A run that was asked to quit (the screenshot was taken, the game exited) runs no more
    // frames, so waiting on would never end.
    for (double end = runtime_.Time() + seconds; runtime_.Time() < end;) {
        if (condition()) {
            return true;
        }
        if (runtime_.QuitRequested()) {
            return Stuck("the run ended while waiting for " + what);
        }
        backend_.RunFrames(1);
    }
    return condition() || Stuck("waited " + SecondsText(seconds) + " s for " + what);
}

bool Player::RunUntilScene(const std::string& name, float seconds) {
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
    backend_.RunFor(seconds);
}

bool Player::WaitSceneShown(float seconds) {
    // The scene's own start blocks taps in its first frame; before it, the shield of a scene
    // just loaded can still read open.
    backend_.RunFrames(1);
    return WaitUntil([&] { return !Active("TransitionImageC") && ClicksOpen(); }, seconds,
                     "the scene \"" + runtime_.SceneName() + "\" to be shown");
}

engine::SceneObject* Player::Find(const std::string& nameOrPath) const {
    return runtime_.Find(nameOrPath);
}

bool Player::Active(const std::string& nameOrPath) const {
    engine::SceneObject* o = runtime_.Find(nameOrPath);
    return o && o->ActiveInHierarchy();
}

bool Player::Shown(const std::string& nameOrPath) const {
    engine::SceneObject* o = pointer_.ActiveObject(nameOrPath);
    if (!o) {
        return false;
    }
    engine::Vec2 at = ScreenOf(o->Position());
    return at.x >= 0 && at.y >= 0 && at.x <= float(runtime_.ScreenWidth()) &&
           at.y <= float(runtime_.ScreenHeight());
}

engine::Vec2 Player::ScreenOf(engine::Vec3 world) const {
    return pointer_.ScreenOf(world);
}

bool Player::TapWorld(engine::Vec3 world) {
    return pointer_.TapWorld(world) || Stuck(backend_.LastRefusal());
}

bool Player::DragWorld(engine::Vec3 from, engine::Vec3 to, float seconds, float hold) {
    return pointer_.DragWorld(from, to, seconds, hold) || Stuck(backend_.LastRefusal());
}

bool Player::ClicksOpen() const {
    game::BlockClicks* shield = game::BlockClicks::Instance();
    engine::CanvasGroup* group = shield ? shield->BlockAll.Get() : nullptr;
    return !group || !group->blocksRaycasts;
}

bool Player::WaitClicksOpen(float seconds) {
    return WaitUntil([&] { return ClicksOpen(); }, seconds, "the screen to take taps again");
}

bool Player::ShownOrStuck(const std::string& nameOrPath) {
    if (pointer_.ActiveObject(nameOrPath)) {
        return true;
    }
    return Stuck((Find(nameOrPath) ? nameOrPath + " is not shown" : "no " + nameOrPath));
}

bool Player::TapObject(const std::string& nameOrPath) {
    return ShownOrStuck(nameOrPath) &&
           (pointer_.TapObject(nameOrPath) || Stuck(backend_.LastRefusal()));
}

bool Player::DragObject(const std::string& nameOrPath, engine::Vec3 to, float seconds, float hold) {
    return ShownOrStuck(nameOrPath) &&
           (pointer_.DragObject(nameOrPath, to, seconds, hold) || Stuck(backend_.LastRefusal()));
}

bool Player::DragObjectTo(const std::string& nameOrPath, const std::string& targetNameOrPath,
                          float seconds, float hold) {
    engine::SceneObject* target = runtime_.Find(targetNameOrPath);
    if (!target) {
        return Stuck("no " + targetNameOrPath + " to drag " + nameOrPath + " to");
    }
    return DragObject(nameOrPath, target->Position(), seconds, hold);
}

} // namespace autoplay
