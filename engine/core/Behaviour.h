#pragma once

#include "engine/core/Arg.h"
#include "engine/core/Component.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Sequence.h"

#include <string>

namespace engine {

// A component with callbacks. Frame order and the rules for each callback are in Runtime.h.
class Behaviour : public Component {
public:
    // Creation: once, when the object is first active in the hierarchy after its fields are set.
    virtual void OnCreate() {}
    // Scene start: once, before the first OnFrame of this behaviour.
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnFocus(bool focused) { (void)focused; }
    virtual void OnPause(bool paused) { (void)paused; }
    virtual void OnDestroy() {}

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

    // Timed sequences. A sequence runs as soon as its coroutine is called; this names it.
    uint64_t StartSequence(const std::string& name, Sequence sequence);
    // Starts the sequence method registered under this name; false (and a log line) if none.
    bool StartSequence(const std::string& methodName, const Arg& arg);
    void StopSequence(const std::string& name);
    void StopSequence(uint64_t id);
    void StopAllSequences();
    bool IsSequenceRunning(const std::string& name) const;

    // Delayed and repeating calls of a method by name.
    void CallLater(const std::string& method, float delay, const Arg& arg = {});
    void CallRepeating(const std::string& method, float delay, float period);
    void CancelCalls();
    void CancelCalls(const std::string& method);
    bool IsCallPending(const std::string& method) const;
    bool IsCallPending() const;

private:
    friend class Runtime;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
};

} // namespace engine
