/*
 * Converts the loosely typed argument of a call by name to the type the receiver wants, giving
 * zero, false, empty text or null where no conversion exists. Float and bool requests that don't
 * match their own alternative fall through to ArgAsInt.
 */
#include "engine/core/Arg.h"

#include "engine/core/SceneObject.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace engine {

bool ParseInt(const std::string& text, int& out) {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it on success, so a stale ERANGE would reject
    // a good number.
    errno = 0;
    long v = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

int ArgAsInt(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) {
        return *i;
    }
    if (auto* f = std::get_if<float>(&a)) {
        return static_cast<int>(*f);
    }
    if (auto* b = std::get_if<bool>(&a)) {
        return *b ? 1 : 0;
    }
    if (auto* s = std::get_if<std::string>(&a)) {
        int v = 0;
        return ParseInt(*s, v) ? v : 0;
    }
    return 0;
}

float ArgAsFloat(const Arg& a) {
    if (auto* f = std::get_if<float>(&a)) {
        return *f;
    }
    // Text takes the integer parse too, so "2.5" becomes 2.
    return static_cast<float>(ArgAsInt(a));
}

bool ArgAsBool(const Arg& a) {
    if (auto* b = std::get_if<bool>(&a)) {
        return *b;
    }
    return ArgAsInt(a) != 0;
}

std::string ArgAsString(const Arg& a) {
    if (auto* s = std::get_if<std::string>(&a)) {
        return *s;
    }
    if (auto* i = std::get_if<int>(&a)) {
        return std::to_string(*i);
    }
    return {};
}

SceneObject* ArgAsObject(const Arg& a) {
    if (auto* o = std::get_if<Ref<SceneObject>>(&a)) {
        return o->Get();
    }
    return nullptr;
}

} // namespace engine
