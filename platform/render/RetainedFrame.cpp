#include "platform/render/RetainedFrame.h"

#include <pixman.h>

#include <algorithm>

#include "platform/render/DrawListRecorder.h"
#include "platform/render/FrameContext.h"
#include "platform/render/SceneRenderer.h"

namespace eng {

// A pixman region that frees itself.
class RetainedFrame::Region {
public:
    Region() { pixman_region32_init(&region_); }
    ~Region() { pixman_region32_fini(&region_); }
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    pixman_region32_t* get() { return &region_; }
    // The union of rectangles, built at once: adding them one by one costs time in the
    // square of their number. False if memory ran out.
    bool SetRects(const std::vector<PixelRect>& rects) {
        boxes_.clear();
        for (const PixelRect& rect : rects) boxes_.push_back({rect.left, rect.top, rect.right, rect.bottom});
        pixman_region32_fini(&region_);
        return pixman_region32_init_rects(&region_, boxes_.data(), static_cast<int>(boxes_.size()));
    }
    void Set(const PixelRect& rect) {
        const pixman_box32_t box{rect.left, rect.top, rect.right, rect.bottom};
        pixman_region32_reset(&region_, &box);
    }
    void Intersect(pixman_region32_t* other) { pixman_region32_intersect(&region_, &region_, other); }
    void Subtract(pixman_region32_t* other) { pixman_region32_subtract(&region_, &region_, other); }
    bool empty() { return !pixman_region32_not_empty(&region_); }
    const pixman_box32_t* Boxes(int& count) { return pixman_region32_rectangles(&region_, &count); }

private:
    pixman_region32_t region_;
    std::vector<pixman_box32_t> boxes_;
};

namespace {

PixelRect ToPixelRect(const pixman_box32_t& box) { return {box.x1, box.y1, box.x2, box.y2}; }

}  // namespace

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
    std::vector<unsigned char>& floatingNow = floating_[current_];
    const std::vector<unsigned char>& floatingBefore = floating_[1 - current_];
    if (!valid_ || width != width_ || height != height_ || !(background == background_)) {
        // Drawn anew: what lay under last paint's floating calls is gone with them.
        damage_.AddAll();
        floatingNow.assign(now.commands().size(), 0);
        under_.clear();
        underPixels_.clear();
        underAt_.clear();
    } else {
        ChooseFloating(before, now, context, floatingNow);
        diff_.AddChanges(before, now, damage_, &floatingBefore, &floatingNow);
    }
    context.StartFrame();
    LiftFloating(context);
    // A repaint that could not be worked out leaves the target stale: the next paint
    // draws it whole.
    valid_ = damage_.empty() || Repaint(now, context, background, floatingNow);
    DrawFloating(now, floatingNow, context);
    // Where the floating calls were and are now changed too, for whoever shows the target.
    for (const PixelRect& rect : lifted_) damage_.Add(rect);
    for (const PixelRect& rect : under_) damage_.Add(rect);
    last_ = {static_cast<int>(damage_.Rects().size()), damage_.area(), damage_.whole()};
    width_ = width;
    height_ = height;
    background_ = background;
    current_ = 1 - current_;
    return last_;
}

// Small calls that changed (particles on the move) and that no call of the kept frame
// lies over float above it: they are drawn over it last, and the pixels under each are
// kept, so that the next paint lifts them off by putting those pixels back instead of
// drawing again what lies beneath.
void RetainedFrame::ChooseFloating(const DrawList& before, const DrawList& now, FrameContext& context,
                                   std::vector<unsigned char>& floating) {
    const auto& commands = now.commands();
    floating.assign(commands.size(), 0);
    if (!context.CanKeepPixels()) return;
    diff_.FindChanged(before, now, changed_);
    above_.Reset(context.height());
    for (std::size_t k = commands.size(); k-- > 0;) {
        const PixelRect& bounds = commands[k].bounds;
        if (changed_[k] && !bounds.empty() && bounds.area() < kSmallCall) {
            above_.Over(bounds, aboveRects_);
            if (aboveRects_.empty()) {
                floating[k] = 1;
                continue;
            }
        }
        above_.Add(bounds);
    }
}

// Puts back what lay under the last paint's floating calls, the topmost first.
void RetainedFrame::LiftFloating(FrameContext& context) {
    for (std::size_t i = under_.size(); i-- > 0;) context.CopyIn(under_[i], underPixels_, underAt_[i]);
    lifted_.swap(under_);
    under_.clear();
    underPixels_.clear();
    underAt_.clear();
}

// Draws the floating calls in order, each after keeping the pixels it is about to cover.
void RetainedFrame::DrawFloating(const DrawList& list, const std::vector<unsigned char>& floating,
                                 FrameContext& context) {
    const auto& commands = list.commands();
    for (std::size_t k = 0; k < commands.size(); ++k) {
        if (!floating[k]) continue;
        const PixelRect& bounds = commands[k].bounds;
        under_.push_back(bounds);
        underAt_.push_back(underPixels_.size());
        context.CopyOut(bounds, underPixels_);
        context.DrawWithin(&bounds, 1, [&] { list.Replay(commands[k], context); });
    }
}

// Notes what a call hides with opaque pixels.
void RetainedFrame::AddCover(const DrawList& list, const DrawList::Command& command, FrameContext& context) {
    if (!command.texture) return;
    const OpaqueCross opaque = context.OpaqueParts(*command.texture);
    covers_.Add(list.OpaqueCover(command, opaque.tall));
    if (opaque.wide == opaque.tall) return;
    covers_.Add(list.OpaqueCover(command, opaque.wide));
}

// Draws the changed part of the screen again. The calls reaching into it are walked
// from the top down first, gathering what opaque pictures cover: a call wholly under
// them is skipped, the others are drawn only where they still show, and the background
// is cleared only where nothing opaque lies. Then the calls are drawn from the bottom
// up, so what is left blends as in a full redraw. Nothing is ever drawn outside the
// changed part: what lies beneath there is not drawn again.
bool RetainedFrame::Repaint(const DrawList& list, FrameContext& context, Color background,
                            const std::vector<unsigned char>& floating) {
    Region damage;
    if (!damage.SetRects(damage_.Rects())) return false;
    const pixman_box32_t* extent = pixman_region32_extents(damage.get());
    const PixelRect extents = ToPixelRect(*extent);

    const auto& commands = list.commands();
    shownFirst_.assign(commands.size(), 0);
    shownCount_.assign(commands.size(), 0);
    shown_.clear();
    covers_.Reset(context.height());
    Region over, part;
    for (std::size_t k = commands.size(); k-- > 0;) {
        const DrawList::Command& command = commands[k];
        if (floating[k] || !command.bounds.Overlaps(extents)) continue;
        const DamageRegion::Share changed = damage_.ShareOf(command.bounds);
        if (changed == DamageRegion::Share::None) continue;
        // What the calls above hide of this one: nothing, all of it under one cover, or
        // some (perhaps all) under several. A small call is never worth the region.
        covers_.Over(command.bounds, overRects_);
        if (std::find(overRects_.begin(), overRects_.end(), command.bounds) != overRects_.end()) continue;
        const bool small = command.bounds.area() < kSmallCall;
        if (changed == DamageRegion::Share::All && (overRects_.empty() || small)) {
            // Wholly in the changed part, and nothing (or too little to matter) over it.
            shownFirst_[k] = static_cast<int>(shown_.size());
            shownCount_[k] = 1;
            shown_.push_back(command.bounds);
            AddCover(list, command, context);
            continue;
        }
        part.Set(command.bounds);
        if (changed == DamageRegion::Share::Part) part.Intersect(damage.get());
        if (!overRects_.empty()) {
            if (!over.SetRects(overRects_)) return false;
            part.Subtract(over.get());
        }
        if (part.empty()) continue;
        int count = 0;
        const pixman_box32_t* boxes = part.Boxes(count);
        shownFirst_[k] = static_cast<int>(shown_.size());
        shownCount_[k] = count;
        for (int i = 0; i < count; ++i) shown_.push_back(ToPixelRect(boxes[i]));
        AddCover(list, command, context);
    }

    // The background shows where no opaque picture lies (nowhere, under an opaque table).
    bareRects_.clear();
    const auto& covers = covers_.all();
    const bool allCovered = std::any_of(covers.begin(), covers.end(), [&](const PixelRect& cover) {
        return cover.Intersect(extents) == extents;
    });
    if (!allCovered) {
        Region covered, bare;
        if (!covered.SetRects(covers)) return false;
        bare.Set(extents);
        bare.Intersect(damage.get());
        bare.Subtract(covered.get());
        int count = 0;
        const pixman_box32_t* boxes = bare.Boxes(count);
        for (int i = 0; i < count; ++i) bareRects_.push_back(ToPixelRect(boxes[i]));
    }
    context.FillRects(bareRects_.data(), static_cast<int>(bareRects_.size()), background);

    for (std::size_t k = 0; k < commands.size(); ++k) {
        if (shownCount_[k] == 0) continue;
        context.DrawWithin(shown_.data() + shownFirst_[k], shownCount_[k], [&] { list.Replay(commands[k], context); });
    }
    return true;
}

}  // namespace eng
