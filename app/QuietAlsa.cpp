#include "app/QuietAlsa.h"

#include <dlfcn.h>

namespace app {

namespace {
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetHandler = int (*)(ErrorHandler);
} // namespace

void QuietAlsa::Install() {
    // The library SDL loads itself; it stays loaded for SDL to find it again.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!alsa) {
        return;
    }
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(IgnoreAlsaError);
    }
}

} // namespace app
