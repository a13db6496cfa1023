#pragma once

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Runs the runtime with no window and no audio device, on a deterministic clock, with a
// scripted primary pointer. Tests, benchmarks and the autoplay demo use it.
class HeadlessBackend {
public:
    explicit HeadlessBackend(Runtime& runtime, float frameTime = 1.0f / 60.0f);

    Runtime& World() { return runtime_; }
    float frameTime;
    // Called after every frame this backend runs (a screenshot taken at a given game time).
    std::function<void()> afterFrame;

    void RunFrames(int frames);
    // Runs whole frames until at least this much unscaled time has passed.
    void RunFor(float seconds);

    // The pointer, in screen pixels (y up). Each call runs one frame so the event is seen.
    void Press(Vec2 screen);
    void MoveTo(Vec2 screen);
    void Release();
    void Tap(Vec2 screen);
    // Press at from, move to `to` over `seconds` (one move per frame), release.
    void Drag(Vec2 from, Vec2 to, float seconds);
    void BackKey();
    Vec2 PointerPosition() const { return pointer_; }
    bool PointerDown() const { return down_; }

private:
    Runtime& runtime_;
    Vec2 pointer_;
    bool down_ = false;
    double carry_ = 0;
};

} // namespace engine
