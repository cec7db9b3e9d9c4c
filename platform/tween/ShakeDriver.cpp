/*
 * Shakes an object around its local position by moving through a precomputed list of offsets.
 * Capture stores the position and builds the swings from the seed, so capturing again with the
 * same settings repeats the same shake. Render only interpolates between neighbouring swings,
 * starting from no offset and ending on a final swing of zero, which brings the object back.
 */
#include "platform/tween/ShakeDriver.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/scene/GameObject.h"

namespace eng {
namespace {

// The standard engine's bits, not a library distribution, so that every platform
// draws the same shake from the same seed.
double Uniform(std::mt19937& random) { return static_cast<double>(random()) / 4294967296.0; }

// Zero counts as positive, so a swing along one axis never loses its direction.
double SignOf(double v) { return v < 0 ? -1.0 : 1.0; }

}  // namespace

ShakeDriver::ShakeDriver(GameObject* object, ShakeSettings settings, double duration, std::uint32_t seed)
    : object_(object), settings_(settings), duration_(duration), seed_(seed) {
    settings_.randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
}

void ShakeDriver::Capture(bool /*relative*/) {
    if (GameObject* o = object_.Get()) start_ = o->localPosition();
    BuildSwings();
}

void ShakeDriver::BuildSwings() {
    std::mt19937 random(seed_);
    // At least two swings, because the fade divides by count - 1 and the last one is reserved for
    // the return.
    const int count = std::max(2, static_cast<int>(settings_.vibrato * duration_));
    const Vec2 strength = settings_.strength;
    const bool alongX = strength.y == 0.0f;
    const bool alongY = strength.x == 0.0f;
    double angle = Uniform(random) * 2.0 * kPi;
    swings_.assign(static_cast<std::size_t>(count), Vec2{});
    // Stops one short, leaving the last swing at zero. With five swings and fade-out, the reaches
    // are 1, 0.75, 0.5 and 0.25.
    for (int i = 0; i + 1 < count; ++i) {
        const double reach = settings_.fadeOut ? static_cast<double>(count - 1 - i) / (count - 1) : 1.0;
        double dx = std::cos(angle);
        double dy = std::sin(angle);
        // With strength on one axis only, the cosine would shrink swings at random; its sign alone
        // keeps the full strength.
        if (alongX) dx = SignOf(dx);
        if (alongY) dy = SignOf(dy);
        swings_[static_cast<std::size_t>(i)] = {static_cast<float>(strength.x * dx * reach),
                                                static_cast<float>(strength.y * dy * reach)};
        // Roughly reverses direction each time: randomness 0 turns exactly 180 degrees, 90 turns
        // between 90 and 270.
        const double turn = 180.0 + (Uniform(random) * 2.0 - 1.0) * settings_.randomness;
        angle += turn * kPi / 180.0;
    }
}

void ShakeDriver::Render(double progress) {
    GameObject* o = object_.Get();
    if (!o || swings_.empty()) return;
    const double t = std::clamp(progress, 0.0, 1.0) * static_cast<double>(swings_.size());
    // With five swings, progress 0.5 gives t = 2.5: halfway from swing 1 to swing 2. At progress 1
    // the min keeps the index at 4, and along becomes 1.
    const std::size_t segment = std::min(swings_.size() - 1, static_cast<std::size_t>(t));
    const Vec2 from = segment == 0 ? Vec2{} : swings_[segment - 1];
    const double along = std::min(1.0, t - static_cast<double>(segment));
    const Vec2 offset = along >= 1.0 ? swings_[segment] : Vec2::Lerp(from, swings_[segment], static_cast<float>(along));
    Vec2 p = start_ + offset;
    if (settings_.snapping) p = {std::round(p.x), std::round(p.y)};
    o->SetLocalPosition(p);
}

}  // namespace eng
