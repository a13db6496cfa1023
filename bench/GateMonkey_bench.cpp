// How often a child tapping at random passes the grown-ups' gate: a seeded monkey makes 10^6
// attempts, each a new challenge, tapping three times a second until the card closes or
// opens. Two monkeys: one tapping anywhere on the screen (a toddler), one tapping only the
// digit keys (a child who has learned where the buttons are). Goal: at most one pass in
// 10,000 attempts. The passes and the rate are the benchmark's counters.

#include "engine/core/Log.h"
#include "game/overlays/ParentalGate.h"

#include <benchmark/benchmark.h>

namespace {

using game::ParentalGate;
using game::Vec2;

enum class Aim { Screen, Keys };

void Monkey(benchmark::State& state, Aim aim) {
    engine::SetLogEnabled(false);
    constexpr int kAttempts = 1000000;
    constexpr float kTapEvery = 1.0f / 3.0f;
    int64_t passes = 0, taps = 0;
    for (auto _ : state) {
        passes = taps = 0;
        bool opened = false;
        ParentalGate gate([&](const std::string&) { opened = true; }, 1);
        gate.SetScreen({1920, 1080});
        engine::RandomStream hand(2024);
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            opened = false;
            gate.Ask("https://example.org");
            // The time limit closes the card after 60 taps at this pace; 100 bounds the loop.
            for (int tap = 0; tap < 100 && gate.IsShown(); ++tap) {
                Vec2 p;
                if (aim == Aim::Screen) {
                    p = {hand.Range(0, 1920), hand.Range(0, 1080)};
                } else {
                    float half = 150 * 0.5f * gate.Scale() * 0.95f;
                    p = gate.KeyCentre(hand.RangeExclusive(0, 10)) +
                        Vec2{hand.Range(-half, half), hand.Range(-half, half)};
                }
                gate.OnPointer(engine::PointerSample::Kind::Down, p);
                gate.OnPointer(engine::PointerSample::Kind::Up, p);
                gate.Update(kTapEvery);
                ++taps;
            }
            passes += opened ? 1 : 0;
            benchmark::DoNotOptimize(passes);
        }
    }
    state.counters["attempts"] = kAttempts;
    state.counters["passes"] = static_cast<double>(passes);
    state.counters["passes_per_10000"] = static_cast<double>(passes) * 10000.0 / kAttempts;
    state.counters["taps_per_attempt"] = static_cast<double>(taps) / kAttempts;
    engine::SetLogEnabled(true);
}

BENCHMARK_CAPTURE(Monkey, TappingAnywhere, Aim::Screen)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Monkey, TappingTheKeys, Aim::Keys)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
