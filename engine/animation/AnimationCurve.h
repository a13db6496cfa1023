#pragma once

#include "engine/assets/Sprite.h"

#include <vector>

namespace engine {

// Keyframes of one animated property. A key holds either a number or a sprite; a key marked
// constant holds its value until the next key (sprites and "active" always do).
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        bool constant = false;
        SpritePtr sprite;
    };

    // Keys must be in time order; Sort() puts them there (stable, so equal times keep their order).
    std::vector<Key> keys;
    bool holdsSprites = false;

    void Sort();
    // Before the first key the first value, after the last the last value.
    float Sample(float time) const;
    // The sprite of the last key at or before the time (the first key's before it).
    const SpritePtr& SampleSprite(float time) const;
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }

private:
    size_t SegmentStart(float time) const;
};

} // namespace engine
