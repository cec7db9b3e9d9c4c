#pragma once
// Drives the brightness of this application's window from a slider (0..1). The window
// starts at full brightness each time the component first comes up; the value is not
// saved. A slider at 0 gives kDarkest rather than a black window, so the player can
// still see to turn it up again. The system's own brightness setting is never touched.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace eng {
class Slider;
}

class BrightnessSet : public eng::ComponentOf<BrightnessSet> {
public:
    static constexpr const char* kTypeName = "BrightnessSet";
    static constexpr float kDarkest = 0.01f;

    // The slider: "m_Brightness" on this object or below it.
    eng::Handle<eng::Slider> m_Brightness;

    // The window brightness a slider value gives.
    static float BrightnessFor(float value) { return value <= 0.0f ? kDarkest : value; }
    static void SetBrightness(float brightness);

    void OnEnable() override;

private:
    bool m_Subscribed = false;
};
