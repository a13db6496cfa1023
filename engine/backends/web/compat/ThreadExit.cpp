// The WebAssembly module has one thread, so a thread_local's destructor runs when the program
// ends, like a static's: wasi-libc has no __cxa_thread_atexit of its own.

extern "C" int __cxa_atexit(void (*fn)(void*), void* arg, void* dso);

extern "C" int __cxa_thread_atexit(void (*fn)(void*), void* arg, void* dso) {
    return __cxa_atexit(fn, arg, dso);
}
