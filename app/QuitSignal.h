#pragma once

namespace engine {
class Runtime;
}

namespace app {

// SIGTERM and SIGINT as a request to quit. The program's own loops (headless, autoplay, the
// seed sweep, screenshots, the monkey) see it at their next frame and end as a normal quit
// does, preferences saved; the window keeps SDL's handlers, which turn the signal into the
// window's quit event.
class QuitSignal {
public:
    // Installs the handlers and keeps SDL from installing its own over them.
    static void Install();
    static bool Received();
    // The runtime quits in the first frame after a signal came.
    static void Watch(engine::Runtime& rt);
};

} // namespace app
