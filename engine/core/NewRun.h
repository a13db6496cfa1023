#pragma once

#include <functional>

namespace engine {

// Static state that lives for a whole run registers how to return to its start-of-run value,
// so a test can begin a new run without depending on the tests before it.
void RegisterNewRunReset(std::function<void()> reset);
void NewRun();

// Registers a reset of each variable to the value it holds now, its start-of-run value, so that
// value is written once, in the definition. Use it right after the definitions, in their file:
//     int Minigame2::CompletedActionNo = 0;
//     const bool gReset = engine::ResetOnNewRun(Minigame2::CompletedActionNo);
template <class... T> bool ResetOnNewRun(T&... variables) {
    (RegisterNewRunReset([&variable = variables, initial = variables] { variable = initial; }),
     ...);
    return true;
}

} // namespace engine
