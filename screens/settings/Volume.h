#pragma once
// A volume slider's holder in a layout: it names the slider and does nothing with it.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace eng {
class Slider;
}

class Volume : public eng::ComponentOf<Volume> {
public:
    static constexpr const char* kTypeName = "Volume";

    eng::Handle<eng::Slider> m_VolumeFill;
};
