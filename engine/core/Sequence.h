#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>

namespace engine {

class Behaviour;

enum class SequenceWait : uint8_t {
    Running,
    Seconds,
    FixedStep,
    EndOfFrame,
    NextFrame,
    Awaiting, // another sequence (co_await on a Sequence)
    Done
};

// A timed sequence: a coroutine that runs across frames. It starts eagerly (its body runs up to
// the first co_await at the call) and belongs to the behaviour whose member function it is: it
// ends when that behaviour stops it or when the behaviour's object is destroyed. The runtime
// owns the coroutine frame; a Sequence value names it (StartSequence) or is awaited.
//
// `co_await Other()` inside a sequence waits for that sequence to end. When it ends by itself
// the awaiting one goes on at once, in the same step, as if the awaited body were written in
// its place (so timing is the same as a copy of it). When it is stopped, or its object is
// destroyed, the awaiting one goes on at the next resume of sequences waiting for a frame.
// Stopping the awaiting sequence stops the one it waits for: that one is part of its work.
class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Runs the body at once, unless the owner is already destroyed: then the sequence never
    // starts (it would outlive its object).
    struct InitialAwaiter {
        bool start;
        bool await_ready() noexcept { return start; }
        void await_suspend(Handle) noexcept {}
        void await_resume() noexcept {}
    };

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    // What co_await on a Sequence waits with. It holds the awaited sequence's id, not its
    // frame, so a sequence that has ended and been freed meanwhile is simply over.
    struct Awaiter {
        uint64_t id;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle h) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Behaviour* owner = nullptr;
        std::string name;
        SequenceWait wait = SequenceWait::Running;
        bool stopped = false;
        bool running = true;
        bool catchUp = false;
        double due = 0;
        uint64_t stamp = 0;
        uint64_t id = 0;
        promise_type* awaited = nullptr; // the sequence this one waits for
        promise_type* awaiter = nullptr; // the sequence waiting for this one

        // The only constructor: a coroutine that is not a member function of a behaviour
        // (a free or static function, a lambda, a helper object's method) has no owner to end
        // it and does not compile.
        template <class Self, class... A>
        requires std::is_base_of_v<Behaviour, std::remove_cvref_t<Self>>
        explicit promise_type(Self& self, A&&...) : owner(&self) {}

        Sequence get_return_object();
        InitialAwaiter initial_suspend() noexcept { return {!stopped}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    explicit Sequence(promise_type* p) : promise_(p), id_(p->id) {}
    uint64_t Id() const { return id_; }
    promise_type* Promise() const { return promise_; }
    Awaiter operator co_await() const noexcept { return {id_}; }

private:
    promise_type* promise_;
    uint64_t id_;
};

// Waits for this many seconds of scaled game time; resumes at the first frame at or after it.
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes right after the next fixed step.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, with the sequences that wait for seconds.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace engine
