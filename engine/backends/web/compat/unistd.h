// What wasi-libc leaves out of the POSIX calls the preference store makes (defined in
// PosixExtras.cpp): WASI has no temporary folders, so no mkstemp of its own.
#pragma once

#include_next <unistd.h>

#ifdef __cplusplus
extern "C" {
#endif
int mkstemp(char* pattern);
#ifdef __cplusplus
}
#endif
