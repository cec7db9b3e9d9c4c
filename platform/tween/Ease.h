#pragma once
// Easing curves: how a tween's progress through one loop (0..1 of its time) maps onto
// its progress between start and end value. Every curve gives 0 at 0 and 1 at 1; the
// back and elastic curves overshoot on the way.
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased value of `t`; t outside 0..1 is clamped first.
double EaseValue(Ease ease, double t);

// "OutQuad", "InOutSine", ... as written above; false (and `ease` untouched) otherwise.
bool EaseFromName(std::string_view name, Ease& ease);

}  // namespace eng
