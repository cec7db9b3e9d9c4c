#pragma once
// Small value types of the engine's 2D space. World units are screen pixels with y up;
// layout units are the 1080-wide reference layout that the root canvas scales.
#include <algorithm>
#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // From 0xRRGGBB or 0xRRGGBBAA written as a hex string "#RRGGBB" / "#RRGGBBAA".
    static Color FromHex(unsigned rgba, bool hasAlpha);
};

struct Rect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom (y up) or top (screen space); the user says which
    float w = 0.0f;
    float h = 0.0f;

    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // The overlap of two rectangles in the same space; no area (w or h 0) when none.
    constexpr Rect Intersect(Rect o) const {
        const float left = std::max(x, o.x), low = std::max(y, o.y);
        const float right = std::min(x + w, o.x + o.w), high = std::min(y + h, o.y + o.h);
        return {left, low, std::max(0.0f, right - left), std::max(0.0f, high - low)};
    }
};

// A 2D affine transform: [a c tx; b d ty]. Applied to column vectors.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine Rotate(float degrees) {
        const float r = degrees * kPi / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translate * Rotate * Scale, the usual order of a transform.
    static Affine TRS(Vec2 t, float degrees, Vec2 s) {
        const float r = degrees * kPi / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // False when some scale on the way is zero: the transform squashes the plane flat
    // and no point of the world maps back to one of its own.
    bool Invertible() const { return std::fabs(Determinant()) >= 1e-12f; }
    // The identity when the transform cannot be inverted; ask Invertible() first where
    // that fallback would be wrong.
    Affine Inverse() const {
        if (!Invertible()) return {};
        const float det = Determinant();
        const float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    // Length of the transformed x and y unit vectors: the world scale.
    Vec2 ScaleFactors() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
    float RotationDegrees() const { return std::atan2(b, a) * 180.0f / kPi; }
};

inline Color Color::FromHex(unsigned value, bool hasAlpha) {
    if (!hasAlpha) value = (value << 8) | 0xFFu;
    return {((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
            (value & 0xFF) / 255.0f};
}

}  // namespace eng
