/*
 * Computes easing curves as plain functions of time and looks curves up by name. EaseValue clamps
 * its input and then dispatches to a helper or an inline formula; the helpers count on that clamp
 * and are not reached from elsewhere. Many out curves are the in curve turned round, 1 - in(1 -
 * t), and many in-out curves are built by InOut. Nothing here keeps state, so a result depends on
 * the arguments alone.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace eng {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kBack = 1.70158;              // about a 10% overshoot
constexpr double kBackInOut = kBack * 1.525;
constexpr double kElasticPeriod = 2.0 * kPiD / 3.0;
constexpr double kElasticInOutPeriod = 2.0 * kPiD / 4.5;

// The in-out form of a curve: the in curve on the first half, its mirror on the second.
template <class In>
double InOut(In in, double t) {
    // Both halves meet at 0.5 because in(1) is 1. With a square curve, t = 0.75 gives 1 - in(0.5)
    // / 2 = 1 - 0.125 = 0.875.
    return t < 0.5 ? in(2.0 * t) / 2.0 : 1.0 - in(2.0 - 2.0 * t) / 2.0;
}

double Power(double t, int n) { return std::pow(t, n); }
// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0;
// OutExpo pins its end likewise.
double InExpo(double t) { return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0); }
double OutExpo(double t) { return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t); }
double InCirc(double t) { return 1.0 - std::sqrt(1.0 - t * t); }
double InBack(double t) { return (kBack + 1.0) * t * t * t - kBack * t * t; }

double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double InBounce(double t) { return 1.0 - OutBounce(1.0 - t); }

double InElastic(double t) {
    // The ends are returned outright because the wave is not quite 0 at t = 0: the formula gives
    // about -0.0005 there.
    if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
    return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * kElasticPeriod);
}
double OutElastic(double t) {
    if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
    return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * kElasticPeriod) + 1.0;
}
double InOutElastic(double t) {
    if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
    const double s = std::sin((20.0 * t - 11.125) * kElasticInOutPeriod);
    return t < 0.5 ? -std::pow(2.0, 20.0 * t - 10.0) * s / 2.0 : std::pow(2.0, -20.0 * t + 10.0) * s / 2.0 + 1.0;
}
// Written out rather than passed through InOut because it uses the larger kBackInOut, which keeps
// a visible overshoot when each half is only half as high.
double InOutBack(double t) {
    if (t < 0.5) return std::pow(2.0 * t, 2.0) * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut) / 2.0;
    return (std::pow(2.0 * t - 2.0, 2.0) * ((kBackInOut + 1.0) * (t * 2.0 - 2.0) + kBackInOut) + 2.0) / 2.0;
}

// Reads power and form from the enum's order, so the Quad to Quint entries must stay together as
// In, Out, InOut triples. InOutQuart lies 8 places after InQuad: n = 2 + 8 / 3 = 4, and 8 % 3 = 2
// selects the in-out form.
double Polynomial(Ease ease, double t) {
    const int n = 2 + (static_cast<int>(ease) - static_cast<int>(Ease::InQuad)) / 3;
    switch ((static_cast<int>(ease) - static_cast<int>(Ease::InQuad)) % 3) {
        case 0: return Power(t, n);
        case 1: return 1.0 - Power(1.0 - t, n);
        default: return InOut([n](double x) { return Power(x, n); }, t);
    }
}

}  // namespace

double EaseValue(Ease ease, double t) {
    // Also keeps the square root in InCirc from seeing a negative number.
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0 - std::cos(t * kPiD / 2.0);
        case Ease::OutSine: return std::sin(t * kPiD / 2.0);
        case Ease::InOutSine: return -(std::cos(kPiD * t) - 1.0) / 2.0;
        case Ease::InQuad: case Ease::OutQuad: case Ease::InOutQuad:
        case Ease::InCubic: case Ease::OutCubic: case Ease::InOutCubic:
        case Ease::InQuart: case Ease::OutQuart: case Ease::InOutQuart:
        case Ease::InQuint: case Ease::OutQuint: case Ease::InOutQuint:
            return Polynomial(ease, t);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return OutExpo(t);
        case Ease::InOutExpo: return InOut(InExpo, t);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return 1.0 - InCirc(1.0 - t);
        case Ease::InOutCirc: return InOut(InCirc, t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return 1.0 - InBack(1.0 - t);
        case Ease::InOutBack: return InOutBack(t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(InBounce, t);
    }
    // Reached only by a value that is no enumerator, such as a cast integer; it is then treated as
    // linear.
    return t;
}

bool EaseFromName(std::string_view name, Ease& ease) {
    static constexpr std::array<std::pair<std::string_view, Ease>, 31> kNames{{
        {"Linear", Ease::Linear},
        {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine}, {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad}, {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic}, {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart}, {"InOutQuart", Ease::InOutQuart},
        {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint}, {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo}, {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc}, {"InOutCirc", Ease::InOutCirc},
        {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack}, {"InOutBack", Ease::InOutBack},
        {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
        {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce},
    }};
    // The match is exact and case-sensitive. A new curve needs an entry here and a larger array
    // size, besides its case in EaseValue.
    for (const auto& [text, value] : kNames) {
        if (text == name) {
            ease = value;
            return true;
        }
    }
    return false;
}

}  // namespace eng
