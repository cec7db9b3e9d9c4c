#pragma once
namespace eng {
// Registers the drawing types of platform/render (canvas group, mask) with the component registry.
void RegisterRenderComponents();
}  // namespace eng
