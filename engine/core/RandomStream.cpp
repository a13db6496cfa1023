/*
 * Produces 64-bit values from four words of state and reduces them to integers or floats. Seed
 * overwrites the whole state, so equal seeds give equal sequences.
 */
#include "engine/core/RandomStream.h"

#include <climits>

namespace engine {

namespace {
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void RandomStream::Seed(uint64_t seed) {
    // The mixing gives non-zero state even for seed 0, which matters because an all-zero state
    // would yield only zeros.
    for (auto& s : s_) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        s = z ^ (z >> 31);
    }
}

uint64_t RandomStream::NextBits() {
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int RandomStream::RangeExclusive(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Widened to 64 bits first, since INT_MAX - INT_MIN does not fit an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps the draw uniform.
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do {
        r = NextBits();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float RandomStream::Value() {
    // 24 bits over [0, 2^24] so both ends can come up.
    uint64_t r = NextBits() % ((1u << 24) + 1);
    // A float holds integers up to 2^24 exactly, so neither conversion rounds.
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

int RandomStream::Index(int count) {
    if (count <= 0) {
        return 0;
    }
    return static_cast<int>(NextBits() % static_cast<uint64_t>(count));
}

} // namespace engine
