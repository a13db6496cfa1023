#include "engine/backends/headless/HeadlessBackend.h"

#include <cmath>

namespace engine {

HeadlessBackend::HeadlessBackend(Runtime& runtime, float frameTime_)
    : frameTime(frameTime_), runtime_(runtime) {}

void HeadlessBackend::RunFrames(int frames) {
    for (int i = 0; i < frames && !runtime_.QuitRequested(); ++i) {
        runtime_.Step(frameTime);
        if (afterFrame) {
            afterFrame();
        }
    }
}

void HeadlessBackend::RunFor(float seconds) {
    // Whole frames; the remainder carries over so repeated short runs keep the pace.
    carry_ += seconds;
    int frames = static_cast<int>(std::floor(carry_ / frameTime + 1e-4));
    carry_ -= frames * static_cast<double>(frameTime);
    RunFrames(frames);
}

void HeadlessBackend::Press(Vec2 screen) {
    pointer_ = screen;
    down_ = true;
    runtime_.GetInput().QueuePointer({PointerSample::Kind::Down, screen, 0});
    RunFrames(1);
}

void HeadlessBackend::MoveTo(Vec2 screen) {
    pointer_ = screen;
    runtime_.GetInput().QueuePointer({PointerSample::Kind::Move, screen, 0});
    RunFrames(1);
}

void HeadlessBackend::Release() {
    down_ = false;
    runtime_.GetInput().QueuePointer({PointerSample::Kind::Up, pointer_, 0});
    RunFrames(1);
}

void HeadlessBackend::Tap(Vec2 screen) {
    Press(screen);
    Release();
}

void HeadlessBackend::Drag(Vec2 from, Vec2 to, float seconds) {
    Press(from);
    int steps = std::max(1, static_cast<int>(std::lround(seconds / frameTime)));
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo(from + (to - from) * t);
    }
    Release();
}

void HeadlessBackend::BackKey() {
    runtime_.GetInput().QueueBackKey();
    RunFrames(1);
}

} // namespace engine
