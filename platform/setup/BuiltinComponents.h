#pragma once
// Registers the engine's own component types (canvas, canvas group, mask, widgets, text,
// audio source, localised text) with the component registry, so layouts can name them.
// It sits above every folder whose types it names, which is why the registry itself
// knows none of them. Call before any layout is loaded; safe to call more than once.
namespace eng {
void RegisterBuiltinComponents();
}  // namespace eng
