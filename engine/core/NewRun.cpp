/*
 * Collects reset callbacks and runs them in registration order; the function-local list exists
 * even when other files' static initialisers register.
 */
#include "engine/core/NewRun.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void RegisterNewRunReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void NewRun() {
    for (auto& r : Resets()) {
        r();
    }
}

} // namespace engine
