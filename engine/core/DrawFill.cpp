#include "engine/core/DrawFill.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FillTriangles(const DrawItem& item, std::vector<Vec2>& out) {
    float f = Clamp01(item.fillAmount);
    auto quad = [&](float u0, float v0, float u1, float v1) {
        out.insert(out.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v0}, {u1, v1}, {u0, v1}});
    };
    switch (item.fill) {
    case FillMethod::None:
        quad(0, 0, 1, 1);
        return;
    case FillMethod::Horizontal:
        if (item.fillOrigin == 1) {
            quad(1 - f, 0, 1, 1);
        } else {
            quad(0, 0, f, 1);
        }
        return;
    case FillMethod::Vertical:
        if (item.fillOrigin == 1) {
            quad(0, 0, 1, f);
        } else {
            quad(0, 1 - f, 1, 1);
        }
        return;
    case FillMethod::Radial360:
        break;
    }
    if (f <= 0) {
        return;
    }
    // Angles with v down, so increasing angles turn clockwise on the screen. The sweep starts
    // at the origin's edge and passes every corner it crosses, so each triangle's outer side
    // lies on one edge of the picture.
    static constexpr float kStart[4] = {90, 0, -90, 180}; // bottom, right, top, left
    float start = kStart[std::clamp(item.fillOrigin, 0, 3)];
    float sweep = f * 360.0f * (item.fillClockwise ? 1.0f : -1.0f);
    static thread_local std::vector<float> angles;
    angles.assign(1, start);
    for (int k = -8; k <= 8; ++k) {
        float corner = 45.0f + 90.0f * static_cast<float>(k);
        float rel = (corner - start) / sweep; // where along the sweep, 0..1
        if (rel > 1e-4f && rel < 1 - 1e-4f) {
            angles.push_back(corner);
        }
    }
    angles.push_back(start + sweep);
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    auto edge = [](float deg) {
        float r = deg * kDegToRad;
        float c = std::cos(r), s = std::sin(r);
        float t = 0.5f / std::max(std::abs(c), std::abs(s));
        return Vec2{0.5f + c * t, 0.5f + s * t};
    };
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        out.insert(out.end(), {{0.5f, 0.5f}, edge(angles[i]), edge(angles[i + 1])});
    }
}

} // namespace engine
