#pragma once
// Engine-internal: moves an object along straight segments through a list of points at
// a constant speed: the tween's progress is the fraction of the whole length covered.
// The path begins where the object is when the tween starts; a closed path returns
// there at the end.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenDriver.h"

namespace eng {

class GameObject;

struct PathOptions {
    bool closed = false;  // end back at the start
    bool local = false;   // points are local positions rather than world positions
    // Samples per segment for curved paths; straight segments are followed exactly.
    int resolution = 10;
};

class PathDriver final : public TweenDriver {
public:
    PathDriver(GameObject* object, std::vector<Vec2> points, PathOptions options);

    void Capture(bool relative) override;
    void Render(double progress) override;

private:
    Vec2 Read() const;
    void Write(Vec2 p) const;

    Handle<GameObject> object_;
    std::vector<Vec2> points_;
    PathOptions options_;
    std::vector<Vec2> nodes_;       // start, the points, and the start again when closed
    std::vector<double> distance_;  // length of the path up to each node
};

}  // namespace eng
