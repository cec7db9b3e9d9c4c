#pragma once
// Registers the small behaviours that layouts attach to their controls (press effects,
// the paged swipe list, the particle scaler) with the component registry.
void RegisterWidgetComponents();
