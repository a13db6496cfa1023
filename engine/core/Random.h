#pragma once

#include <cstdint>

namespace engine {

// The one seedable generator of the game. Draws are uniform and the same on every platform.
class Random {
public:
    static void Seed(uint64_t seed);
    // min <= n < maxExclusive (returns min when the range is empty).
    static int RangeExclusive(int min, int maxExclusive);
    // min <= n <= maxInclusive.
    static int RangeInclusive(int min, int maxInclusive);
    // min <= x <= max.
    static float Range(float min, float max);
    // 0 <= x <= 1.
    static float Value();
    static uint64_t NextBits();
};

} // namespace engine
