#pragma once
// A picture cut down to the part of it that shows, for effects drawn by the hundred.
//
// A particle picture is mostly clear space round a few shapes. A quad drawn over the
// whole picture blends all that space for nothing, and a frame that redraws only what
// changed redraws it again wherever the particle was and is. The trimmed copy holds the
// box of texels with any alpha plus one clear texel round it (where the picture has
// one), so its filtered edges fade out as the whole picture's do, and `part` says where
// that box lies in the whole picture, so a quad can be drawn over that part alone.
//
// A picture with no clear border is used as it is; a picture with nothing that shows
// has no trimmed copy. The copy follows its source: another texture, or new pixels in
// the same one, make a new copy. Main thread only.
#include "platform/render/Texture.h"

namespace eng {

class TrimmedTexture {
public:
    // Where the trimmed copy lies in the whole picture: fractions of its width from the
    // left edge and of its height from the top edge.
    struct Part {
        float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
    };

    // The trimmed copy of `source`: `source` itself when there is nothing to trim, null
    // when `source` is null or wholly clear.
    const TexturePtr& Of(const TexturePtr& source);
    // Where the copy last returned by Of lies in its source.
    const Part& part() const { return part_; }

private:
    void Trim(const TexturePtr& source);

    std::uint64_t sourceId_ = 0;
    unsigned sourceVersion_ = 0;
    TexturePtr trimmed_;
    Part part_;
};

}  // namespace eng
