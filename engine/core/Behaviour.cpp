/*
 * Forwards a behaviour's requests for sequences and calls by name to its Runtime, which keeps the
 * state; nothing is stored here. Each request passes this behaviour as the owner, so stopping or
 * asking concerns its own entries. Optional filters travel as pointers, null standing for no
 * filter.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace engine {

uint64_t Behaviour::StartSequence(const std::string& name, Sequence sequence) {
    World().NameSequence(this, sequence.Id(), name);
    return sequence.Id();
}

bool Behaviour::StartSequence(const std::string& methodName, const Arg& arg) {
    // A method that exists but does not return a sequence is refused as well, and never invoked.
    const MethodInfo* m = Type() ? Type()->FindMethod(methodName) : nullptr;
    if (!m || !m->returnsSequence) {
        Log("No sequence \"" + methodName + "\" on " + Object()->Path());
        return false;
    }
    m->invoke(*this, arg);
    return true;
}

void Behaviour::StopSequence(const std::string& name) {
    World().StopSequences(this, &name, 0);
}
void Behaviour::StopSequence(uint64_t id) {
    World().StopSequences(this, nullptr, id);
}
void Behaviour::StopAllSequences() {
    // No name and id 0 together select everything this behaviour runs.
    World().StopSequences(this, nullptr, 0);
}
bool Behaviour::IsSequenceRunning(const std::string& name) const {
    return World().HasSequence(this, name);
}

void Behaviour::CallLater(const std::string& method, float delay, const Arg& arg) {
    // The -1 sits where CallRepeating passes its period and marks a call made once.
    World().ScheduleCall(this, method, delay, -1, arg);
}
void Behaviour::CallRepeating(const std::string& method, float delay, float period) {
    World().ScheduleCall(this, method, delay, period, {});
}
void Behaviour::CancelCalls() {
    World().CancelCalls(this, nullptr);
}
void Behaviour::CancelCalls(const std::string& method) {
    World().CancelCalls(this, &method);
}
bool Behaviour::IsCallPending(const std::string& method) const {
    return World().HasCall(this, &method);
}
bool Behaviour::IsCallPending() const {
    return World().HasCall(this, nullptr);
}

} // namespace engine
