/*
 * Provides small value types for 2D scenes with depth, and the transform that works on them. An
 * Affine holds a 2x2 matrix and offset for the plane, plus an independent scale and offset for z.
 * From builds one out of position, rotation and scale, products chain them, and RotationDeg and
 * Scale read the parts back, agreeing on how a mirrored matrix is split.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

inline float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
// Linear interpolation always clamps its factor to [0, 1].
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Color Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// Leaves z out, so points that differ only in depth are at distance 0.
inline float Distance2D(Vec3 a, Vec3 b) {
    return (a.XY() - b.XY()).Length();
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

// A 2D affine transform with a separate depth: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float tz = 0, sz = 1;

    // Scales first, then rotates, then moves. With 90 degrees and scale (2, 3), a = 0, b = 2, c =
    // -3 and d = 0, up to rounding.
    static Affine From(Vec3 pos, float rotationDeg, Vec3 scale) {
        float r = rotationDeg * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y,
                pos.x,        pos.y,        pos.z,         scale.z};
    }
    // The right operand is applied first, so parent * local takes local points into the parent's
    // space.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b,        b * o.a + d * o.b,
                a * o.c + c * o.d,        b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty,
                tz + sz * o.tz,           sz * o.sz};
    }
    Vec3 Apply(Vec3 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
    }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine Inverse() const {
        float det = a * d - b * c;
        // A zero scale gives a matrix with no inverse; the tiny divisor only keeps the divisions
        // below defined.
        if (det == 0) {
            det = 1e-12f;
        }
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        float isz = sz != 0 ? 1 / sz : 0;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz * isz, isz};
    }
    // A mirrored transform is read as a negative x scale with the rotation that goes with it.
    bool Mirrored() const { return a * d - b * c < 0; }
    // A pure x flip, a = -1 and d = 1, reads as 0 degrees here and as (-1, 1) in Scale.
    float RotationDeg() const {
        return (Mirrored() ? std::atan2(-b, -a) : std::atan2(b, a)) / kDegToRad;
    }
    Vec3 Scale() const {
        float sx = std::sqrt(a * a + b * b) * (Mirrored() ? -1.0f : 1.0f);
        float det = a * d - b * c;
        // The determinant is sx * sy, so dividing by sx recovers sy with its sign: 6 / 2 = 3. When
        // sx is 0, the second column's length is used instead.
        float sy = sx != 0 ? det / sx : std::sqrt(c * c + d * d);
        return {sx, sy, sz};
    }
};

} // namespace engine
