/*
 * Passes a line to the optional sink and then, if enabled, to standard error; both settings are
 * process-wide.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
bool gEnabled = true;
LogSink gSink;
} // namespace

void Log(const std::string& line) {
    // Calling an empty std::function would throw.
    if (gSink) {
        gSink(line);
    }
    if (gEnabled) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void SetLogEnabled(bool enabled) {
    gEnabled = enabled;
}
bool LogEnabled() {
    return gEnabled;
}

LogSink SetLogSink(LogSink sink) {
    LogSink old = std::move(gSink);
    gSink = std::move(sink);
    return old;
}

} // namespace engine
