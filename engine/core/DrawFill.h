#pragma once

#include "engine/core/DrawList.h"

#include <vector>

namespace engine {

// The triangles, in picture coordinates (u right, v down, both 0..1), of the part of the
// picture that the item's fill leaves visible, appended to out: every renderer draws fills
// through these.
void FillTriangles(const DrawItem& item, std::vector<Vec2>& out);

} // namespace engine
