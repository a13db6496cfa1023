#pragma once

#include <cstdint>

namespace engine {

// A generator of its own, with the engine Random's algorithm, for effects that must not shift
// the game's random draws: each particle emitter owns one, seeded from its seed field and its
// object, so a run with the same seed looks the same whatever else draws numbers.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextBits();
    // 0 <= x <= 1.
    float Value();
    // min <= x <= max.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // 0 <= n < count (0 when count <= 0).
    int Index(int count);

private:
    uint64_t s_[4] = {};
};

} // namespace engine
