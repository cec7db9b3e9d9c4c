#pragma once
// The kinds of tween. Each function makes a tween that starts playing at the next tween
// phase and returns its reference (see Tween.h for settings, callbacks and endings).
//
// Transform tweens take the scene object to move (or a component of it, or a handle to
// either) and are aimed at that object: they end quietly when it is destroyed, and
// TweenManager::KillTweensOf(object) finds them. Graphic and canvas-group tweens are
// aimed at the component. Positions are world positions unless the name says Local;
// rotations are degrees about the axis facing the viewer.
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/PathDriver.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/ShakeDriver.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTarget.h"

namespace eng {

class CanvasGroup;
class Graphic;

enum class RotateMode {
    Shortest,   // turn the short way round to the end angle (never more than 180 degrees)
    Beyond360,  // turn by exactly end - start degrees, full turns included
};

class Tweens {
public:
    static Tween Move(ObjectRef target, Vec2 end, float duration);
    static Tween MoveX(ObjectRef target, float endX, float duration);
    static Tween MoveY(ObjectRef target, float endY, float duration);
    static Tween LocalMove(ObjectRef target, Vec2 end, float duration);
    static Tween LocalMoveX(ObjectRef target, float endX, float duration);
    static Tween LocalMoveY(ObjectRef target, float endY, float duration);

    // Local scale: uniform, per axis, or one axis alone.
    static Tween Scale(ObjectRef target, float end, float duration);
    static Tween Scale(ObjectRef target, Vec2 end, float duration);
    static Tween ScaleX(ObjectRef target, float endX, float duration);
    static Tween ScaleY(ObjectRef target, float endY, float duration);

    static Tween Rotate(ObjectRef target, float endDegrees, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(ObjectRef target, float endDegrees, float duration,
                             RotateMode mode = RotateMode::Shortest);

    // Shakes the local position around the start and returns it there (ShakeDriver.h
    // tells how the swings are made). A number as strength shakes both axes alike.
    static Tween ShakePosition(ObjectRef target, float duration, Vec2 strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(ObjectRef target, float duration, float strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);

    // Straight segments from where the object is through every point, at constant speed.
    static Tween Path(ObjectRef target, std::vector<Vec2> points, float duration, PathOptions options = {});

    // Alpha of an image, a text or any graphic; alpha of a canvas group; full colour.
    static Tween Fade(ComponentRef<Graphic> graphic, float endAlpha, float duration);
    static Tween Fade(ComponentRef<CanvasGroup> group, float endAlpha, float duration);
    static Tween ColorTo(ComponentRef<Graphic> graphic, Color end, float duration);

    // Any value behind a getter and a setter. It has no target unless given one with
    // Tween::SetTarget; the setter is then the caller's to keep safe.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    // Calls `call` once after `seconds` (a sequence of an interval and a callback, so
    // SetLoops repeats the call and SetTarget ties it to an object).
    static Sequence DelayedCall(float seconds, TweenCallback call, bool unscaledTime = false);
};

}  // namespace eng
