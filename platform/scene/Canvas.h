#pragma once
// The root canvas: scales the reference layout (1080 units wide) to the screen. Its
// object is a scene root placed at the screen's centre with a uniform scale, and its
// size is the screen in layout units (1080 x screen height / scale), so children that
// stretch fill the screen. World units are screen pixels with y up.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr const char* kTypeName = "Canvas";
    static constexpr float kReferenceWidth = 1080.0f;

    // The first live canvas, or null.
    static Canvas* Main();

    // Screen pixels per layout unit.
    float scaleFactor() const { return scale_; }
    // Re-fits to the screen; Update does it whenever the screen size changes.
    void Fit();

    void Awake() override;
    void Update() override;

    // Screen points have their origin at the top-left, y down; world points y up.
    static Vec2 ScreenToWorld(Vec2 screen);
    static Vec2 WorldToScreen(Vec2 world);

private:
    float scale_ = 1.0f;
    unsigned fittedGeneration_ = 0;
};

}  // namespace eng
