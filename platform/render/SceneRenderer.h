#pragma once
// Draws the scene: its roots in hierarchy order, depth first, so later siblings land on
// top. Inactive objects and their subtrees are skipped; canvas group alpha multiplies
// down the tree (a group that ignores parent groups starts afresh); the children of an
// object with an enabled Mask are clipped to that object's screen rectangle; every
// enabled Graphic of an object is drawn in component order. An object with a
// SnapshotLayer switched on is drawn as its snapshot.
//
// It also knows whether anything that changes the picture happened since its last draw
// (transforms and activation, graphic state, the target size, the device brightness,
// drawn as a black veil over the frame), so an idle screen costs
// a few comparisons per frame. Drawing must not change the scene. Main thread only.
#include "platform/render/RenderContext.h"

namespace eng {

class DrawList;
class GameObject;
class SnapshotLayer;

class SceneRenderer {
public:
    // True when the last Draw no longer shows the scene as it is.
    bool NeedsDraw(const RenderContext& context) const;
    // Draws every root of the current scene (the caller clears the target first).
    void Draw(RenderContext& context);
    // The next NeedsDraw answers true (the window was exposed, the target was lost).
    void Invalidate() { drawn_ = false; }

    // Graphics drawn by the last Draw (statistics, tests).
    int graphicsDrawn() const { return graphicsDrawn_; }

    // The alpha that the canvas groups on `object` and above it give its graphics.
    static float GroupAlpha(const GameObject& object);

private:
    void DrawObject(GameObject& object, float parentAlpha, RenderContext& context);
    // The object's graphics and children, the object's own groups already in `alpha`.
    void DrawTree(GameObject& object, float alpha, RenderContext& context);
    void DrawSnapshot(GameObject& object, SnapshotLayer& layer, float alpha, RenderContext& context);
    void TakeSnapshot(GameObject& object, SnapshotLayer& layer, int width, int height);
    static bool SameDrawings(const DrawList& a, const DrawList& b);
    void DrawGraphics(GameObject& object, float alpha, RenderContext& context);
    static float ApplyGroups(const GameObject& object, float parentAlpha);
    static void DrawBrightness(RenderContext& context);

    bool drawn_ = false;
    unsigned long long objectsVersion_ = 0;
    unsigned long long graphicsVersion_ = 0;
    int width_ = 0;
    int height_ = 0;
    float brightness_ = 1.0f;
    int graphicsDrawn_ = 0;
};

}  // namespace eng
