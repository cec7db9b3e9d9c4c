#pragma once
// A render context that draws nothing and writes every call into a DrawList instead,
// with the clip in force and the source named by the last BeginSource. The scene
// renderer draws through it like through any other context. Main thread only.
#include <vector>

#include "platform/render/DrawList.h"

namespace eng {

class DrawListRecorder : public RenderContext {
public:
    // Records into `list` (emptied first) for a target of width x height pixels.
    DrawListRecorder(DrawList& list, int width, int height);

    void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void PushClip(Rect screenRect) override;
    void PopClip() override;
    void BeginSource(const void* source) override;
    int width() const override { return width_; }
    int height() const override { return height_; }

private:
    DrawList& list_;
    int width_;
    int height_;
    const void* source_ = nullptr;
    int part_ = 0;
    std::vector<Rect> clips_;  // intersected, innermost last
};

}  // namespace eng
