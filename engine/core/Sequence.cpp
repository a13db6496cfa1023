#include "engine/core/Sequence.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// A sequence's runtime is its owner's, whichever runtime is current.
Runtime& WorldOf(Sequence::Handle h) {
    return h.promise().owner->World();
}
} // namespace

Sequence Sequence::promise_type::get_return_object() {
    owner->World().RegisterSequence(this);
    return Sequence(this);
}

void Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    h.promise().wait = SequenceWait::Done;
    h.promise().running = false;
}

void Seconds::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    Runtime& rt = WorldOf(h);
    double base = rt.SequenceBaseTime();
    p.wait = SequenceWait::Seconds;
    p.due = base + seconds;
    p.stamp = rt.FrameCount();
    // A sequence resumed late (a long frame) measures its next wait from when the last one
    // was due, so timers keep their pace; such a wait may come due in the same frame.
    p.catchUp = base < rt.Time() && seconds > 0;
    p.running = false;
}

void NextFixedStep::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = SequenceWait::FixedStep;
    p.stamp = WorldOf(h).FixedStepCount();
    p.running = false;
}

void EndOfFrame::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = SequenceWait::EndOfFrame;
    p.stamp = WorldOf(h).EndOfFramePass();
    p.running = false;
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = SequenceWait::NextFrame;
    p.stamp = WorldOf(h).FrameCount();
    p.catchUp = false;
    p.running = false;
}

} // namespace engine
