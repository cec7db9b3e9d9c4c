/*
 * Precomputes a bent flight as sampled points with their running distances, so that equal times
 * cover equal lengths however unevenly the samples are spaced. The constructor sums the distances
 * once; Advance turns elapsed time into a distance, and PointAt finds the segment holding it.
 */
#include "screens/rewards/CoinFlight.h"

#include <algorithm>
#include <cmath>

namespace {

eng::Vec2 Lerp(eng::Vec2 a, eng::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

float Distance(eng::Vec2 a, eng::Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

CoinFlight::Path CoinFlight::CreatePath(eng::Vec2 start, eng::Vec2 midPos, eng::Vec2 endPos) {
    Path path{};
    for (int i = 0; i < kPathPoints; ++i) {
        const float t = std::clamp(static_cast<float>(i) / static_cast<float>(kPathPoints - 1), 0.0f, 1.0f);
        // Blending two blends gives the quadratic curve: from (0,0) through (55,5) to (100,0), t =
        // 0.5 blends (27.5,2.5) and (77.5,2.5) into (52.5,2.5).
        path[static_cast<std::size_t>(i)] = Lerp(Lerp(start, midPos, t), Lerp(midPos, endPos, t), t);
    }
    // Exact ends, whatever the rounding of the sums.
    path.front() = start;
    path.back() = endPos;
    return path;
}

eng::Vec2 CoinFlight::ControlPoint(eng::Vec2 start, eng::Vec2 endPos, float side) {
    const eng::Vec2 middle = Lerp(start, endPos, 0.5f);
    return {middle.x + side, middle.y + side};
}

CoinFlight::CoinFlight(const Path& path, float seconds) : m_Path(path), m_Seconds(seconds) {
    m_Distance[0] = 0.0f;
    for (std::size_t i = 1; i < m_Path.size(); ++i) m_Distance[i] = m_Distance[i - 1] + Distance(m_Path[i - 1], m_Path[i]);
}

eng::Vec2 CoinFlight::Advance(float dt) {
    m_Elapsed += dt;
    // Testing for zero seconds first keeps the division below valid; 0.05 of 0.2 seconds gives a
    // quarter of the length.
    if (m_Seconds <= 0.0f || arrived()) return m_Path.back();
    return PointAt(m_Distance.back() * (m_Elapsed / m_Seconds));
}

eng::Vec2 CoinFlight::PointAt(float distance) const {
    // Finds the first point strictly farther than `distance`, so coinciding points are passed
    // over.
    const auto after = std::upper_bound(m_Distance.begin(), m_Distance.end(), distance);
    if (after == m_Distance.begin()) return m_Path.front();
    if (after == m_Distance.end()) return m_Path.back();
    const auto index = static_cast<std::size_t>(after - m_Distance.begin());
    const float length = m_Distance[index] - m_Distance[index - 1];
    const float t = length > 0.0f ? (distance - m_Distance[index - 1]) / length : 1.0f;
    return Lerp(m_Path[index - 1], m_Path[index], t);
}
