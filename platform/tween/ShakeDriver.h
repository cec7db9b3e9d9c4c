#pragma once
// Engine-internal: shakes an object's local position around where it was when the
// shake started, and leaves it exactly there at the end.
//
// The shake is a run of swings, `vibrato` per second (at least two in all), joined by
// straight lines and ended by a return to the start. Each swing turns about half a
// circle from the one before, give or take up to `randomness` degrees, and reaches
// `strength` on each axis (shrinking to nothing by the end with fade-out). A shake along
// one axis only swings the full strength to alternating sides. The random numbers
// come from the seed alone, so a shake with the same seed repeats exactly.
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenDriver.h"

namespace eng {

class GameObject;

struct ShakeSettings {
    Vec2 strength{1, 1};
    int vibrato = 10;
    float randomness = 90;  // degrees, 0..180
    bool snapping = false;  // round the position to whole units
    bool fadeOut = true;
};

class ShakeDriver final : public TweenDriver {
public:
    ShakeDriver(GameObject* object, ShakeSettings settings, double duration, std::uint32_t seed);

    void Capture(bool relative) override;
    void Render(double progress) override;

    // The offsets of the swings from the start; the last one is zero.
    const std::vector<Vec2>& swings() const { return swings_; }

private:
    void BuildSwings();

    Handle<GameObject> object_;
    ShakeSettings settings_;
    double duration_;
    std::uint32_t seed_;
    Vec2 start_{};
    std::vector<Vec2> swings_;
};

}  // namespace eng
