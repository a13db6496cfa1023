/*
 * Forwards draws to one process-wide stream that starts from a fixed state, so a run that never
 * calls Seed also repeats the same sequence.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomStream.h"

namespace engine {

namespace {
RandomStream& Shared() {
    static RandomStream stream(0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                               1);
    return stream;
}
} // namespace

void Random::Seed(uint64_t seed) {
    Shared().Seed(seed);
}
uint64_t Random::NextBits() {
    return Shared().NextBits();
}
int Random::RangeExclusive(int min, int maxExclusive) {
    return Shared().RangeExclusive(min, maxExclusive);
}
int Random::RangeInclusive(int min, int maxInclusive) {
    if (maxInclusive < min) {
        return min;
    }
    // The exclusive end is one higher: 1 to 6 draws from [1, 7), so 6 can come up.
    return RangeExclusive(min, maxInclusive + 1);
}
float Random::Value() {
    return Shared().Value();
}
float Random::Range(float min, float max) {
    return Shared().Range(min, max);
}

} // namespace engine
