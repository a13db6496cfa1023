/*
 * Sorts keys and samples a curve at a time. Sampling relies on the order Sort gives, because
 * SegmentStart searches by bisection.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace engine {

void AnimationCurve::Sort() {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The index of the last key at or before the time (0 when the time is before every key).
size_t AnimationCurve::SegmentStart(float time) const {
    // Finds the first key after the time and steps back one: keys at 0, 0.5 and 1 with time 0.5
    // give 2 - 1 = 1.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

float AnimationCurve::Sample(float time) const {
    if (keys.empty()) {
        return 0;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Both ends were handled above, so key i + 1 exists.
    size_t i = SegmentStart(time);
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (a.constant || b.time <= a.time) {
        return a.value;
    }
    float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

const SpritePtr& AnimationCurve::SampleSprite(float time) const {
    // Static, since a reference to it is returned.
    static const SpritePtr kNone;
    if (keys.empty()) {
        return kNone;
    }
    return keys[SegmentStart(time)].sprite;
}

} // namespace engine
