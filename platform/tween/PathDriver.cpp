/*
 * Turns a list of points into a polyline with running lengths, then places the object by distance
 * covered. Capture must come first: it reads the starting position and builds nodes_ and
 * distance_, which stay equal in length and which Render searches. Reads and writes use the same
 * local or world space, and a vanished object makes writes do nothing.
 */
#include "platform/tween/PathDriver.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/tween/PropertyDriver.h"

namespace eng {

PathDriver::PathDriver(GameObject* object, std::vector<Vec2> points, PathOptions options)
    : object_(object), points_(std::move(points)), options_(options) {}

Vec2 PathDriver::Read() const {
    const GameObject* o = object_.Get();
    if (!o) return {};
    return options_.local ? o->localPosition() : o->position();
}

void PathDriver::Write(Vec2 p) const {
    GameObject* o = object_.Get();
    if (!o) return;
    if (options_.local) {
        o->SetLocalPosition(p);
    } else {
        o->SetPosition(p);
    }
}

void PathDriver::Capture(bool relative) {
    const Vec2 start = Read();
    nodes_.assign(1, start);
    // Relative points are each offset from the start, not from the point before.
    for (Vec2 p : points_) nodes_.push_back(relative ? start + p : p);
    if (options_.closed) nodes_.push_back(start);
    distance_.assign(1, 0.0);
    for (std::size_t i = 1; i < nodes_.size(); ++i) {
        distance_.push_back(distance_.back() + Vec2::Distance(nodes_[i - 1], nodes_[i]));
    }
}

void PathDriver::Render(double progress) {
    if (nodes_.empty()) return;
    const double total = distance_.back();
    // Overshooting eases are held at the path's ends. A path of zero length has no segment to
    // divide, so it jumps to the last node once progress is above 0.
    if (progress >= 1.0 || total <= 0.0) {
        Write(progress <= 0.0 ? nodes_.front() : nodes_.back());
        return;
    }
    if (progress <= 0.0) {
        Write(nodes_.front());
        return;
    }
    const double covered = progress * total;
    // The first node beyond the covered distance ends the current segment.
    const auto next = std::upper_bound(distance_.begin(), distance_.end(), covered);
    // With lengths 0, 3, 7 and progress 0.5, covered is 3.5, so end is 2 and along is 0.5 / 4 =
    // 0.125. Because covered is above 0, end is at least 1; the min handles rounding up to the
    // total.
    const std::size_t end = std::min(nodes_.size() - 1, static_cast<std::size_t>(next - distance_.begin()));
    const std::size_t begin = end - 1;
    const double length = distance_[end] - distance_[begin];
    const double along = length > 0.0 ? (covered - distance_[begin]) / length : 1.0;
    Write(Interpolate(nodes_[begin], nodes_[end], along));
}

}  // namespace eng
