#pragma once

#include <functional>
#include <string>

namespace engine {

// Plain log lines, no levels. Lines go to standard error unless logging is switched off; a
// sink (tests, the program's --stats) sees every line whether or not it is printed.
void Log(const std::string& line);
void SetLogEnabled(bool enabled);
bool LogEnabled();
using LogSink = std::function<void(const std::string&)>;
// Returns the previous sink.
LogSink SetLogSink(LogSink sink);

} // namespace engine
