#include "platform/render/RetainedFrame.h"

#include "platform/render/DrawListRecorder.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/FrameContext.h"

namespace eng {

// Whether the first call reaching into `rect` hides it all (a table's background), so
// clearing it first would be wasted.
bool RetainedFrame::CoveredOpaquely(const DrawList& list, const PixelRect& rect, FrameContext& context) {
    for (const DrawList::Command& command : list.commands()) {
        if (!command.bounds.Overlaps(rect)) continue;
        return command.texture && list.FillsRect(command, rect) && context.IsOpaque(*command.texture);
    }
    return false;
}

const RetainedFrame::Paint& RetainedFrame::PaintScene(SceneRenderer& renderer, FrameContext& context,
                                                      Color background) {
    const int width = context.width();
    const int height = context.height();
    DrawList& now = lists_[current_];
    const DrawList& before = lists_[1 - current_];
    {
        DrawListRecorder recorder(now, width, height);
        renderer.Draw(recorder);
    }
    damage_.Reset(width, height);
    if (!valid_ || width != width_ || height != height_ || !(background == background_)) {
        damage_.AddAll();
    } else {
        diff_.AddChanges(before, now, damage_);
    }
    context.StartFrame();
    const auto& rects = damage_.Rects();
    for (const PixelRect& rect : rects) {
        const Rect area = rect.ToRect();
        if (!CoveredOpaquely(now, rect, context)) context.FillRect(area, background);
        context.PushClip(area);
        for (const DrawList::Command& command : now.commands()) {
            if (command.bounds.Overlaps(rect)) now.Replay(command, context);
        }
        context.PopClip();
    }
    last_ = {static_cast<int>(rects.size()), damage_.area(), damage_.whole()};
    valid_ = true;
    width_ = width;
    height_ = height;
    background_ = background;
    current_ = 1 - current_;
    return last_;
}

}  // namespace eng
