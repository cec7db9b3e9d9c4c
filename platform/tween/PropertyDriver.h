#pragma once
// Engine-internal: a tween of one value read and written through a getter and a setter
// (a position, a scale, an alpha, a colour, or anything a caller hands over).
#include <functional>
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/TweenDriver.h"

namespace eng {

// Written as a*(1-t) + b*t so that t = 0 and t = 1 give a and b exactly.
inline float Interpolate(float a, float b, double t) {
    return static_cast<float>(static_cast<double>(a) * (1.0 - t) + static_cast<double>(b) * t);
}
inline Vec2 Interpolate(Vec2 a, Vec2 b, double t) { return {Interpolate(a.x, b.x, t), Interpolate(a.y, b.y, t)}; }
inline Color Interpolate(Color a, Color b, double t) {
    return {Interpolate(a.r, b.r, t), Interpolate(a.g, b.g, t), Interpolate(a.b, b.b, t), Interpolate(a.a, b.a, t)};
}

inline float Offset(float a, float b) { return a + b; }
inline Vec2 Offset(Vec2 a, Vec2 b) { return a + b; }
inline Color Offset(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

template <class T>
class PropertyDriver : public TweenDriver {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    PropertyDriver(Getter get, Setter set, T end) : get_(std::move(get)), set_(std::move(set)), target_(end) {}

    void Capture(bool relative) override {
        start_ = get_ ? get_() : T{};
        end_ = relative ? Offset(start_, target_) : target_;
    }
    void Render(double progress) override {
        if (set_) set_(Interpolate(start_, end_, progress));
    }

protected:
    Getter get_;
    Setter set_;
    T target_;
    T start_{};
    T end_{};
};

}  // namespace eng
