#pragma once
namespace eng {
// Registers the widget types of platform/ui with the component registry.
void RegisterUiComponents();
}  // namespace eng
