#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// Clips what its object and everything below it draw, and where they take pointer hits, to the
// object's rectangle (a scroll view's viewport does the same without one).
class RectMask : public Component {
public:
    static void Describe(TypeInfo<RectMask>& t);
};

} // namespace engine
