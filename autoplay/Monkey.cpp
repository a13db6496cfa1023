/*
 * Plays the running game with random input and reports hangs and soft-locks. Play draws one
 * gesture at a time through Event, while AfterFrame, hooked into the backend, times the frames
 * with the wall clock; Play then checks that frames ran and that none took too long.
 * CheckPlayable, called afterwards, hands the same runtime to a Driver to see whether the game can
 * still be left and finished. Both return false with the reason in failure.
 */
#include "autoplay/Monkey.h"

#include "autoplay/Driver.h"
#include "autoplay/ScriptRegistry.h"
#include "game/state/MinigameScenes.h"

#include <algorithm>
#include <cstdio>

namespace autoplay {

namespace {
std::string Ms(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f ms", seconds * 1000);
    return text;
}
} // namespace

Monkey::Monkey(engine::Runtime& runtime, engine::HeadlessBackend& backend, uint64_t seed)
    : rt_(runtime), backend_(backend), random_(seed) {
    last_ = std::chrono::steady_clock::now();
    // The callback holds this object's address, so the monkey must stay in place and the backend
    // must outlive it.
    backend_.afterFrame = [this] { AfterFrame(); };
}

Monkey::~Monkey() {
    backend_.afterFrame = nullptr;
}

void Monkey::AfterFrame() {
    auto now = std::chrono::steady_clock::now();
    double spent = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    slowest_ = std::max(slowest_, spent);
}

float Monkey::Between(float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(random_);
}

engine::Vec2 Monkey::Point() {
    // The last pixel is size minus one: on an 800 wide screen x runs from 0 to 799.
    return {Between(0, float(rt_.ScreenWidth()) - 1), Between(0, float(rt_.ScreenHeight()) - 1)};
}

void Monkey::Drag(engine::Vec2 from, engine::Vec2 to, float seconds, bool loseFocus) {
    backend_.Press(from);
    // Sixty steps a second, at least one: 0.5 s gives 30 moves, and a focus loss then comes after
    // move 15, with the pointer still down.
    const int steps = std::max(1, static_cast<int>(seconds * 60));
    for (int i = 1; i <= steps; ++i) {
        backend_.MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        if (loseFocus && i == steps / 2) {
            rt_.SetFocus(false);
            backend_.RunFor(Between(0.05f, 0.5f));
            rt_.SetFocus(true);
        }
    }
    backend_.Release();
}

void Monkey::Event() {
    // One draw out of 100 picks the gesture, so the width of each range is its chance in percent:
    // below 35 a tap, 85 to 87 a drag that loses the focus.
    const int kind = std::uniform_int_distribution<int>(0, 99)(random_);
    if (kind < 35) {
        what_ = "a tap";
        backend_.Tap(Point());
    } else if (kind < 45) {
        // A quick run of taps round one place.
        what_ = "a run of taps";
        engine::Vec2 at = Point();
        const int taps = std::uniform_int_distribution<int>(2, 5)(random_);
        for (int i = 0; i < taps; ++i) {
            engine::Vec2 p = at + engine::Vec2{Between(-20, 20), Between(-20, 20)};
            // The scatter can leave the screen near an edge: x = 5 with an offset of -20 gives
            // -15, pulled back to 0.
            p.x = std::clamp(p.x, 0.0f, float(rt_.ScreenWidth() - 1));
            p.y = std::clamp(p.y, 0.0f, float(rt_.ScreenHeight() - 1));
            backend_.Tap(p);
        }
    } else if (kind < 53) {
        // A second finger comes and goes while the first is down.
        what_ = "a second finger";
        engine::Vec2 second = Point();
        backend_.Press(Point());
        rt_.GetInput().QueuePointer({engine::PointerSample::Kind::Down, second, 1});
        backend_.RunFrames(std::uniform_int_distribution<int>(1, 20)(random_));
        rt_.GetInput().QueuePointer({engine::PointerSample::Kind::Up, second, 1});
        // Lets the game take the second finger's lift before the first one is released.
        backend_.RunFrames(1);
        backend_.Release();
    } else if (kind < 63) {
        // A long press.
        what_ = "a long press";
        backend_.Press(Point());
        backend_.RunFor(Between(0.5f, 1.5f));
        backend_.Release();
    } else if (kind < 88) {
        what_ = kind >= 85 ? "a drag losing the focus" : "a drag";
        Drag(Point(), Point(), Between(0.1f, 0.8f), kind >= 85);
    } else if (kind < 94) {
        what_ = "the back key";
        backend_.BackKey();
    } else {
        what_ = "the focus lost and regained";
        rt_.SetFocus(false);
        backend_.RunFor(Between(0.05f, 1.0f));
        rt_.SetFocus(true);
        backend_.RunFrames(1);
    }
    // A moment before the next one, now and then a longer look.
    backend_.RunFor(kind % 10 == 0 ? Between(0.5f, 2.5f) : Between(0.0f, 0.3f));
}

bool Monkey::Play(int64_t events) {
    for (int64_t e = 0; e < events && !rt_.QuitRequested(); ++e) {
        const uint64_t frames = rt_.FrameCount();
        const std::string scene = rt_.SceneName();
        if (beforeEvent) {
            beforeEvent(played + 1, scene);
        }
        slowest_ = 0;
        // Restarted here so that time spent in beforeEvent or between calls isn't charged to the
        // first frame of the event.
        last_ = std::chrono::steady_clock::now();
        Event();
        ++played;
        longestFrame = std::max(longestFrame, slowest_);
        // A quit can cut an event short, so it ends the run as a success before the frame checks.
        if (rt_.QuitRequested()) {
            break;
        }
        // Counts game frames, so an event that returns without advancing the game is caught even
        // though no slow frame was measured.
        if (rt_.FrameCount() == frames) {
            failure = "hang: event " + std::to_string(played) + " in \"" + scene + "\" (" + what_ +
                      ") let no frame run";
            return false;
        }
        if (slowest_ > frameLimit) {
            failure = "hang: event " + std::to_string(played) + " in \"" + scene + "\" (" + what_ +
                      ") had a frame of " + Ms(slowest_) + " (now in \"" + rt_.SceneName() + "\")";
            return false;
        }
    }
    return true;
}

bool Monkey::CheckPlayable() {
    if (backend_.PointerDown()) {
        backend_.Release();
    }
    // Read before the driver changes scenes, since both the messages and the replay below need it.
    const std::string endedIn = rt_.SceneName();
    Driver driver(rt_, backend_);
    if (!driver.ReturnToSelection()) {
        failure = "soft-lock in \"" + endedIn + "\": " + driver.player().stuck;
        return false;
    }
    // Outside a scripted minigame, finding the way back is the whole test.
    if (game::MinigameScenes::IndexOf(endedIn) < 0 || !ScriptRegistry::Find(endedIn)) {
        return true;
    }
    // Run starts again from the intro and puts this minigame on offer, so state the monkey left
    // behind is carried into a full playthrough.
    if (driver.Run(endedIn) != 0) {
        std::string lines;
        for (const std::string& l : driver.Lines()) {
            lines += (lines.empty() ? "" : "; ") + l;
        }
        failure = "soft-lock: the script of \"" + endedIn +
                  "\" cannot complete it after the "
                  "monkey: " +
                  lines;
        return false;
    }
    return true;
}

} // namespace autoplay
