#pragma once
namespace eng {
// Registers the drawing types of platform/render (text labels) with the component registry.
void RegisterRenderComponents();
}  // namespace eng
