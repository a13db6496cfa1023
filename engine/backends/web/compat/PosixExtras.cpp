// The POSIX calls the runtime makes that wasi-libc does not have.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// A file of a new name made from the pattern's trailing XXXXXX, created exclusively.
extern "C" int mkstemp(char* pattern) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    size_t n = std::strlen(pattern);
    if (n < 6 || std::strcmp(pattern + n - 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (getentropy(random, sizeof random) != 0) {
            return -1;
        }
        for (int i = 0; i < 6; ++i) {
            pattern[n - 6 + i] = kLetters[random[i] % (sizeof kLetters - 1)];
        }
        int fd = ::open(pattern, O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// One page runs one game over its own file tree: nobody else can hold the lock.
extern "C" int flock(int, int) {
    return 0;
}
