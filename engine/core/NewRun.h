#pragma once

#include <functional>

namespace engine {

// Static state that lives for a whole run registers how to return to its start-of-run value,
// so a test can begin a new run without depending on the tests before it.
void RegisterNewRunReset(std::function<void()> reset);
void NewRun();

} // namespace engine
