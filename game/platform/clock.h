#pragma once

// The local calendar as the game sees it: today's date and the time of day on the device,
// through one hook that tests set to any moment. The daily reward is the only reader.

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace game {

// A local date and time of day, to the second.
struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    std::chrono::year_month_day Date() const {
        return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
               std::chrono::day{static_cast<unsigned>(day)};
    }
    bool operator==(const LocalDateTime&) const = default;
};

struct Clock {
    // While set, Now() returns what it gives (tests); otherwise the device's local time.
    static std::function<LocalDateTime()>& Override() {
        static std::function<LocalDateTime()> fn;
        return fn;
    }

    static LocalDateTime Now() {
        if (Override()) {
            return Override()();
        }
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    }

    // One fixed, locale-independent text form: ISO 8601 local time "YYYY-MM-DDTHH:MM:SS".
    static std::string Format(const LocalDateTime& t) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                      t.hour, t.minute, t.second);
        return buf;
    }

    // Reads exactly the form Format writes, and only a real calendar moment; anything else
    // (another form, a damaged file, "2024-02-30T...") gives nothing.
    static std::optional<LocalDateTime> Parse(const std::string& s) {
        if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
            s[16] != ':') {
            return std::nullopt;
        }
        auto number = [&s](size_t at, size_t len, int& out) {
            out = 0;
            for (size_t i = at; i < at + len; ++i) {
                if (s[i] < '0' || s[i] > '9') {
                    return false;
                }
                out = out * 10 + (s[i] - '0');
            }
            return true;
        };
        LocalDateTime t;
        if (!number(0, 4, t.year) || !number(5, 2, t.month) || !number(8, 2, t.day) ||
            !number(11, 2, t.hour) || !number(14, 2, t.minute) || !number(17, 2, t.second)) {
            return std::nullopt;
        }
        if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || !t.Date().ok() ||
            t.hour > 23 || t.minute > 59 || t.second > 59) {
            return std::nullopt;
        }
        return t;
    }
};

} // namespace game
