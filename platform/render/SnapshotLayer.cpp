/*
 * Keeps a snapshot's state for the renderer: a real switch either way empties it, and Keep fills
 * it.
 */
#include "platform/render/SnapshotLayer.h"

#include "platform/render/Graphic.h"

namespace eng {

void SnapshotLayer::SetOn(bool on) {
    if (on == on_) return;
    on_ = on;
    // Makes the next draw take a fresh snapshot, whatever an earlier time on left behind.
    taken_ = false;
    picture_.reset();
    drawn_.Clear();
    recording_.Clear();
    RenderState::MarkDirty();
}

void SnapshotLayer::Keep(TexturePtr picture, const Vec2 corners[4]) {
    taken_ = true;
    picture_ = std::move(picture);
    for (int i = 0; i < 4; ++i) corners_[i] = corners[i];
}

}  // namespace eng
