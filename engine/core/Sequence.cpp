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

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    p.wait = SequenceWait::Done;
    p.running = false;
    if (promise_type* w = p.awaiter) {
        p.awaiter = nullptr;
        w->awaited = nullptr;
        if (!w->stopped) {
            // The awaiting sequence goes on now, as if this body had been its own.
            w->wait = SequenceWait::Running;
            w->running = true;
            return Handle::from_promise(*w);
        }
    }
    return std::noop_coroutine();
}

bool Sequence::Awaiter::await_suspend(Handle h) const noexcept {
    return WorldOf(h).AwaitSequence(h.promise(), id);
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
