#pragma once
// The path a reward picture flies along: a quadratic curve from its start through a
// control point to the target, sampled at 21 points (t = 0, 0.05, ... 1), flown as
// straight segments at an even speed so that the picture arrives after the flight time.
#include <array>

#include "platform/core/Math.h"

class CoinFlight {
public:
    static constexpr int kPathPoints = 21;
    using Path = std::array<eng::Vec2, kPathPoints>;

    // The 21 points of the curve from `start` through `midPos` to `endPos`.
    static Path CreatePath(eng::Vec2 start, eng::Vec2 midPos, eng::Vec2 endPos);
    // The control point of a flight: the midpoint, pushed aside by `side` on both axes.
    static eng::Vec2 ControlPoint(eng::Vec2 start, eng::Vec2 endPos, float side);

    CoinFlight() = default;
    CoinFlight(const Path& path, float seconds);

    // Moves the flight on by `dt` seconds and answers where the picture is now.
    eng::Vec2 Advance(float dt);
    bool arrived() const { return m_Elapsed >= m_Seconds; }
    const Path& path() const { return m_Path; }

private:
    eng::Vec2 PointAt(float distance) const;

    Path m_Path{};
    std::array<float, kPathPoints> m_Distance{};  // along the path up to each point
    float m_Seconds = 0.0f;
    float m_Elapsed = 0.0f;
};
