#pragma once
// Keeps the picture on a target from one frame to the next and draws again only the
// parts of the screen where something changed.
//
// Each paint writes the scene's drawing down (DrawListRecorder), compares it with the
// last paint's (DrawListDiff), and then, inside the changed tiles only, clears to the
// background colour and draws again every call that reaches into them, in order,
// skipping what opaque pictures above hide. The result is the same picture a full
// redraw gives, for the cost of the changed area; a card gliding over the table costs
// its own few thousand pixels, not the whole screen.
//
// Small calls on the move with nothing of the kept frame over them (confetti falling
// over the table) float: they are drawn last, over the kept frame, and the pixels under
// each are kept aside, so the next paint lifts them off by putting those pixels back
// instead of drawing again everything beneath them. (Only on a context that can copy
// its pixels out and back.)
//
// The target must keep its pixels between paints (an off-screen surface or a
// render-target texture; not a window's back buffer, which a present may discard).
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/DamageRegion.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListDiff.h"
#include "platform/render/OpaqueCovers.h"

namespace eng {

class SceneRenderer;
class FrameContext;

class RetainedFrame {
public:
    struct Paint {
        int rects = 0;          // rectangles drawn again
        long long pixels = 0;   // their area
        bool whole = false;     // the whole target was drawn
    };

    // Brings the target up to date with the scene. The whole target is drawn on the
    // first paint, after Invalidate, and when its size or the background colour changed.
    const Paint& PaintScene(SceneRenderer& renderer, FrameContext& context, Color background);
    // The next paint draws the whole target (its pixels were lost or drawn by others).
    void Invalidate() { valid_ = false; }

    const Paint& lastPaint() const { return last_; }
    // The rectangles the last paint changed, floating calls' old and new places among
    // them (they do not overlap).
    const std::vector<PixelRect>& lastRects() { return damage_.Rects(); }

private:
    class Region;
    // Draws the damaged part again, floating calls left out; false if it ran out of
    // memory before drawing anything.
    bool Repaint(const DrawList& list, FrameContext& context, Color background,
                 const std::vector<unsigned char>& floating);
    void ChooseFloating(const DrawList& before, const DrawList& now, FrameContext& context,
                        std::vector<unsigned char>& floating);
    void LiftFloating(FrameContext& context);
    void DrawFloating(const DrawList& list, const std::vector<unsigned char>& floating, FrameContext& context);
    void AddCover(const DrawList& list, const DrawList::Command& command, FrameContext& context);
    // Calls smaller than this many pixels are drawn whole where they changed: what
    // covering them would spare costs less than working it out.
    static constexpr long long kSmallCall = 64 * 64;

    DrawList lists_[2];
    int current_ = 0;
    DrawListDiff diff_;
    DamageRegion damage_;
    bool valid_ = false;
    int width_ = 0;
    int height_ = 0;
    Color background_;
    Paint last_;
    // What shows of each call in the changed part: shown_ from shownFirst_[k],
    // shownCount_[k] rectangles.
    std::vector<PixelRect> shown_;
    std::vector<int> shownFirst_, shownCount_;
    std::vector<PixelRect> bareRects_;
    OpaqueCovers covers_;
    std::vector<PixelRect> overRects_;  // the covers over the call being walked
    // Floating calls, one flag per call of each list; the pixels under those of the last
    // paint (under_[i] from underPixels_[underAt_[i]], in drawing order), and where the
    // ones lifted off this paint were.
    std::vector<unsigned char> floating_[2];
    std::vector<unsigned char> changed_;
    OpaqueCovers above_;  // the kept frame's calls above the one being chosen
    std::vector<PixelRect> aboveRects_;
    std::vector<PixelRect> under_, lifted_;
    std::vector<std::uint32_t> underPixels_;
    std::vector<std::size_t> underAt_;
};

}  // namespace eng
