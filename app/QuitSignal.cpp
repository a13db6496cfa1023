/*
 * A signal only sets a flag; the runtime system that Watch adds reads it at each frame's input
 * stage and asks the runtime to quit.
 */
#include "app/QuitSignal.h"

#include "engine/core/Runtime.h"

#include <SDL.h>

#include <csignal>

namespace app {

namespace {

// Nothing sets this back to 0, so one signal ends a whole series of runs, not just the current
// one.
volatile std::sig_atomic_t gReceived = 0;

extern "C" void OnQuitSignal(int) {
    gReceived = 1;
}

// Looks at the flag at the start of every frame.
class QuitOnSignal : public engine::RuntimeSystem {
public:
    explicit QuitOnSignal(engine::Runtime& rt) : rt_(rt) {}
    void OnInputStage() override {
        if (gReceived && !rt_.QuitRequested()) {
            rt_.Quit();
        }
    }

private:
    engine::Runtime& rt_;
};

} // namespace

void QuitSignal::Install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignal::Received() {
    return gReceived != 0;
}

void QuitSignal::Watch(engine::Runtime& rt) {
    rt.System<QuitOnSignal>();
}

} // namespace app
