/*
 * Writes triangle calls into a list it clears at the start, each under the current source, its
 * number within that source and the innermost clip.
 */
#include "platform/render/DrawListRecorder.h"

#include <algorithm>

namespace eng {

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
    // Each entry is already cut by those around it, so the last one alone is the clip in force.
    clips_.push_back(clips_.empty() ? screenRect : clips_.back().Intersect(screenRect));
}

void DrawListRecorder::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawListRecorder::BeginSource(const void* source) {
    source_ = source;
    part_ = 0;
}

}  // namespace eng
