#pragma once

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace autoplay {

// Seeded random input on the headless backend, as a toddler gives it: taps anywhere, quick runs
// of taps, a second finger, long presses, drags across the whole screen, the back key, the
// focus lost and regained (also in the middle of a drag). It reports a hang: an event that
// let no frame run, or a frame that took more than a second of real time. Afterwards
// CheckPlayable() tells a soft-lock: no way leads back to the selection screen, or the
// autoplay script of the minigame it ended in cannot complete it from there.
class Monkey {
public:
    Monkey(engine::Runtime& runtime, engine::HeadlessBackend& backend, uint64_t seed);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Plays up to `events` events; false on a hang (`failure` says which event and where).
    // Stops early, true, when the game or the run quits.
    bool Play(int64_t events);
    // After Play: false on a soft-lock, with `failure` saying what could not be done.
    bool CheckPlayable();

    std::string failure;
    int64_t played = 0;
    // The longest frame seen, in seconds of real time.
    double longestFrame = 0;
    // A frame longer than this counts as a hang.
    double frameLimit = 1.0;
    // Told before each event (its number, counted from 1, and the scene): where a crash was.
    std::function<void(int64_t, const std::string&)> beforeEvent;

private:
    engine::Vec2 Point();
    float Between(float a, float b);
    void Event();
    void Drag(engine::Vec2 from, engine::Vec2 to, float seconds, bool loseFocus);
    void AfterFrame();

    engine::Runtime& rt_;
    engine::HeadlessBackend& backend_;
    std::mt19937_64 random_;
    std::chrono::steady_clock::time_point last_;
    double slowest_ = 0;    // the slowest frame of the current event
    const char* what_ = ""; // the current event, for the report
};

} // namespace autoplay
