#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>

namespace engine {

class Behaviour;

enum class SequenceWait : uint8_t { Running, Seconds, FixedStep, EndOfFrame, NextFrame, Done };

// A timed sequence: a coroutine that runs across frames. It starts eagerly (its body runs up to
// the first co_await at the call) and belongs to the behaviour whose member function it is: it
// ends when that behaviour stops it or when the behaviour's object is destroyed. The runtime
// owns the coroutine frame; a Sequence value is only good for naming it right after the call.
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
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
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
