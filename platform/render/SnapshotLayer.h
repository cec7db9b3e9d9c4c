#pragma once
// Draws an object and everything under it as one picture while its scale moves.
//
// A dialog that grows into place has each of its pictures scaled afresh every frame,
// and its labels fitted again as they grow. With a SnapshotLayer switched on, the first
// frame drawn takes a snapshot instead: the object's subtree drawn once as it stands at
// scale 1, unfaded, so its labels are laid out at the size they settle at. Until the
// layer is switched off the object is drawn as that one picture, stretched by the
// object's scale now and faded by the canvas groups over it (faded as one: where its
// pictures overlap, the lower one no longer shows through the upper). Each frame the
// subtree is still written down at scale 1, which costs little; when that drawing
// differs from the snapshot's (a star popping inside the dialog as it opens), the
// snapshot is taken again. Main thread only.
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace eng {

class SnapshotLayer : public ComponentOf<SnapshotLayer> {
public:
    static constexpr const char* kTypeName = "SnapshotLayer";

    // On: the next frame takes a snapshot and the object is drawn from it. Off: drawn as
    // usual again, the snapshot let go.
    void SetOn(bool on);
    bool on() const { return on_; }

    // Whether the snapshot of this time on was taken (perhaps of nothing to draw).
    bool taken() const { return taken_; }
    // The snapshot's picture, null when there was nothing to draw, and the corners it
    // covers in the object's own space (bottom-left, bottom-right, top-right, top-left).
    const Texture* picture() const { return picture_.get(); }
    const Vec2* corners() const { return corners_; }
    void Keep(TexturePtr picture, const Vec2 corners[4]);
    // The subtree's drawing at scale 1 the snapshot shows, and a list to write this
    // frame's down in, to be compared.
    DrawList& drawn() { return drawn_; }
    DrawList& recording() { return recording_; }

private:
    bool on_ = false;
    bool taken_ = false;
    TexturePtr picture_;
    Vec2 corners_[4];
    DrawList drawn_, recording_;
};

}  // namespace eng
