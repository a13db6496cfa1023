#include "engine/core/Sequence.h"

#include "engine/core/Runtime.h"

namespace engine {

Sequence Sequence::promise_type::get_return_object() {
    Runtime::Current()->RegisterSequence(this);
    return Sequence(this);
}

void Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    h.promise().wait = SequenceWait::Done;
    h.promise().running = false;
}

void Seconds::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    Runtime& rt = *Runtime::Current();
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
    p.stamp = Runtime::Current()->FixedStepCount();
    p.running = false;
}

void EndOfFrame::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = SequenceWait::EndOfFrame;
    p.stamp = Runtime::Current()->EndOfFramePass();
    p.running = false;
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = SequenceWait::NextFrame;
    p.stamp = Runtime::Current()->FrameCount();
    p.catchUp = false;
    p.running = false;
}

} // namespace engine
