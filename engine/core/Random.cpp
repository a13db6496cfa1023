#include "engine/core/Random.h"

namespace engine {

namespace {
// splitmix64 seeding a xoshiro256** generator: small, fast and identical everywhere.
uint64_t gState[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void Random::Seed(uint64_t seed) {
    for (auto& s : gState) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        s = z ^ (z >> 31);
    }
}

uint64_t Random::NextBits() {
    uint64_t result = Rotl(gState[1] * 5, 7) * 9;
    uint64_t t = gState[1] << 17;
    gState[2] ^= gState[0];
    gState[3] ^= gState[1];
    gState[1] ^= gState[2];
    gState[0] ^= gState[3];
    gState[2] ^= t;
    gState[3] = Rotl(gState[3], 45);
    return result;
}

int Random::RangeExclusive(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps the draw uniform.
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do {
        r = NextBits();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

int Random::RangeInclusive(int min, int maxInclusive) {
    if (maxInclusive < min) {
        return min;
    }
    return RangeExclusive(min, maxInclusive + 1);
}

float Random::Value() {
    // 24 bits over [0, 2^24] so both ends can come up.
    uint64_t r = NextBits() % ((1u << 24) + 1);
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

} // namespace engine
