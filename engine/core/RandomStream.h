#pragma once

#include <cstdint>

namespace engine {

// A xoshiro256** generator seeded through splitmix64: small, fast and identical everywhere.
// Random is the game's one shared stream; effects that must not shift the game's draws (each
// particle emitter) own a stream of their own, so a run with the same seed looks the same
// whatever else draws numbers.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { Seed(seed); }
    // A stream that starts from this exact state (the shared stream's unseeded start).
    RandomStream(uint64_t s0, uint64_t s1, uint64_t s2, uint64_t s3) : s_{s0, s1, s2, s3} {}
    void Seed(uint64_t seed);
    uint64_t NextBits();
    // min <= n < maxExclusive, uniform (returns min when the range is empty).
    int RangeExclusive(int min, int maxExclusive);
    // 0 <= x <= 1.
    float Value();
    // min <= x <= max.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // 0 <= n < count (0 when count <= 0); a plain modulo, good enough for looks.
    int Index(int count);

private:
    uint64_t s_[4] = {};
};

} // namespace engine
