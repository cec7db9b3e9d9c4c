#include "platform/render/DrawListRecorder.h"

#include <algorithm>

namespace eng {

namespace {

Rect Intersect(Rect a, Rect b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.w, b.x + b.w);
    const float bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace

DrawListRecorder::DrawListRecorder(DrawList& list, int width, int height)
    : list_(list), width_(width), height_(height) {
    list_.Clear();
}

void DrawListRecorder::DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount) {
    list_.Add(source_, part_++, texture, vertices, vertexCount, indices, indexCount,
              clips_.empty() ? nullptr : &clips_.back(), width_, height_);
}

void DrawListRecorder::PushClip(Rect screenRect) {
    clips_.push_back(clips_.empty() ? screenRect : Intersect(clips_.back(), screenRect));
}

void DrawListRecorder::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawListRecorder::BeginSource(const void* source) {
    source_ = source;
    part_ = 0;
}

}  // namespace eng
