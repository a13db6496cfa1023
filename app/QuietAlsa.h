#pragma once

namespace app {

// Without a sound card the ALSA library prints a dozen lines of its own while SDL looks for a
// device; the program says "No sound" once instead. Call before opening the audio.
class QuietAlsa {
public:
    // Replaces ALSA's error printer (when the library is there) by one that prints nothing.
    static void Install();
};

} // namespace app
