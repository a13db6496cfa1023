/*
 * Drives a runtime without a window by feeding it input and stepping it with a fixed frame time.
 * Press, MoveTo, Release and BackKey each deliver one event and then run one frame, so the game
 * has reacted when they return; Tap and Drag are built from them. `down_` and `pointer_` carry the
 * state of the press between calls.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

HeadlessBackend::HeadlessBackend(Runtime& runtime, float frameTime_)
    : frameTime(frameTime_), runtime_(runtime), overlays_(runtime) {}

// While an overlay is present it takes the pointer alone, and the game's input queue gets nothing.
void HeadlessBackend::Pointer(PointerSample::Kind kind, Vec2 screen) {
    if (overlays_.Empty()) {
        runtime_.GetInput().QueuePointer({kind, screen, 0});
        return;
    }
    // The overlays see screen pixels with y down, as a window gives them.
    Vec2 size{static_cast<float>(runtime_.ScreenWidth()),
              static_cast<float>(runtime_.ScreenHeight())};
    overlays_.SetScreen(size);
    // On a screen 600 high, y 100 from the bottom becomes 500 from the top.
    overlays_.Pointer(kind, {screen.x, size.y - screen.y});
}

void HeadlessBackend::RunFrames(int frames) {
    // Quit is checked before each frame, so the frame that requests it still gets both callbacks.
    for (int i = 0; i < frames && !runtime_.QuitRequested(); ++i) {
        if (!overlays_.Empty()) {
            overlays_.SetScreen({static_cast<float>(runtime_.ScreenWidth()),
                                 static_cast<float>(runtime_.ScreenHeight())});
            overlays_.Update(frameTime);
        }
        runtime_.Step(frameTime);
        if (afterFrame) {
            afterFrame();
        }
        if (watch) {
            watch();
        }
    }
}

void HeadlessBackend::RunFor(float seconds) {
    // Whole frames; the remainder carries over so repeated short runs keep the pace.
    carry_ += seconds;
    // The small addend counts a frame that rounding left just short. With 0.02 s frames, 0.05 s
    // runs 2 and carries 0.01 s; another 0.05 s then runs 3.
    int frames = static_cast<int>(std::floor(carry_ / frameTime + 1e-4));
    carry_ -= frames * static_cast<double>(frameTime);
    RunFrames(frames);
}

bool HeadlessBackend::OnScreen(Vec2 screen) const {
    return screen.x >= 0 && screen.y >= 0 && screen.x < float(runtime_.ScreenWidth()) &&
           screen.y < float(runtime_.ScreenHeight());
}

// An off-screen press is refused: the reason is kept in `refusal_` and logged, no frame runs and
// the pointer state stays as it was.
bool HeadlessBackend::Press(Vec2 screen, const std::string& aimedAt) {
    if (!OnScreen(screen)) {
        char where[96];
        std::snprintf(where, sizeof where, "(%.0f, %.0f), outside the %dx%d screen",
                      static_cast<double>(screen.x), static_cast<double>(screen.y),
                      runtime_.ScreenWidth(), runtime_.ScreenHeight());
        refusal_ = std::string("pointer: no press at ") + where +
                   (aimedAt.empty() ? "" : ", aimed at " + aimedAt);
        Log(refusal_);
        return false;
    }
    pointer_ = screen;
    down_ = true;
    Pointer(PointerSample::Kind::Down, screen);
    RunFrames(1);
    return true;
}

void HeadlessBackend::MoveTo(Vec2 screen) {
    if (!down_) {
        return;
    }
    // Unlike a press, a move past the edge is pulled back to it: x 900 on a screen 800 wide
    // becomes 799.
    screen.x = std::clamp(screen.x, 0.0f, float(runtime_.ScreenWidth() - 1));
    screen.y = std::clamp(screen.y, 0.0f, float(runtime_.ScreenHeight() - 1));
    pointer_ = screen;
    Pointer(PointerSample::Kind::Move, screen);
    RunFrames(1);
}

void HeadlessBackend::Release() {
    if (!down_) {
        return;
    }
    down_ = false;
    // Lifts at the last stored position, which is already clamped.
    Pointer(PointerSample::Kind::Up, pointer_);
    RunFrames(1);
}

bool HeadlessBackend::Tap(Vec2 screen, const std::string& aimedAt) {
    if (!Press(screen, aimedAt)) {
        return false;
    }
    Release();
    return true;
}

bool HeadlessBackend::Drag(Vec2 from, Vec2 to, float seconds, const std::string& aimedAt) {
    if (!Press(from, aimedAt)) {
        return false;
    }
    // At least one move, even for zero seconds. With 0.02 s frames a 0.5 s drag makes 25 moves,
    // plus a frame each for press and release.
    int steps = std::max(1, static_cast<int>(std::lround(seconds / frameTime)));
    for (int i = 1; i <= steps; ++i) {
        // Counts from 1 to `steps`, so the last move has t = 1 and aims at `to` itself.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo(from + (to - from) * t);
    }
    Release();
    return true;
}

void HeadlessBackend::BackKey() {
    if (overlays_.Empty()) {
        runtime_.GetInput().QueueBackKey();
    } else {
        overlays_.BackKey();
    }
    RunFrames(1);
}

} // namespace engine
