#pragma once

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/ui/OverlayStack.h"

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
    // Called after afterFrame, every frame: a watch over scripted input (the autoplay player's
    // limits). It may throw to end a gesture; the frame itself has finished by then.
    std::function<void()> watch;

    void RunFrames(int frames);
    // Runs whole frames until at least this much unscaled time has passed.
    void RunFor(float seconds);

    // The pointer, in screen pixels (y up). Each call runs one frame so the event is seen.
    // As a finger, it presses only on the screen: a press outside it is refused (false, no
    // event, no frame) with one log line naming what it aimed at (`aimedAt`, when given), kept
    // in LastRefusal(). A finger held down stays on the glass: moves stop at the screen's edge,
    // and a move or release with no finger down does nothing.
    bool Press(Vec2 screen, const std::string& aimedAt = "");
    void MoveTo(Vec2 screen);
    void Release();
    bool Tap(Vec2 screen, const std::string& aimedAt = "");
    // Press at from, move to `to` over `seconds` (one move per frame), release; false when the
    // press was refused.
    bool Drag(Vec2 from, Vec2 to, float seconds, const std::string& aimedAt = "");
    void BackKey();
    Vec2 PointerPosition() const { return pointer_; }
    // The overlays above the game: the pointer and the back key reach them first, and they
    // step with every frame (drawn only where a renderer draws them).
    void AddOverlay(std::shared_ptr<ScreenOverlay> overlay) { overlays_.Add(std::move(overlay)); }
    OverlayStack& Overlays() { return overlays_; }
    bool PointerDown() const { return down_; }
    bool OnScreen(Vec2 screen) const;
    const std::string& LastRefusal() const { return refusal_; }

private:
    void Pointer(PointerSample::Kind kind, Vec2 screen);

    Runtime& runtime_;
    OverlayStack overlays_;
    Vec2 pointer_;
    bool down_ = false;
    double carry_ = 0;
    std::string refusal_;
};

} // namespace engine
