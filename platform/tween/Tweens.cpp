/*
 * Builds each kind of tween by pairing a driver, which reads and writes the value, with a target,
 * which says whose destruction ends the tween. Public functions reduce their arguments to an
 * object or component pointer and pass it to a few shared helpers, which choose the property and
 * hand the finished driver to the TweenManager. Drivers for properties and rotations keep a weak
 * handle and look the owner up at each access. Value tweens work through the caller's functions
 * and carry no target, while a delayed call is built as a sequence.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "platform/render/CanvasGroup.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/PropertyDriver.h"
#include "platform/tween/TweenManager.h"

namespace eng {
namespace {

// A tween of one property of an object or component, read and written through its
// handle, so a destroyed owner is neither read nor written.
template <class T, class C, class Get, class Set>
Tween PropertyTween(C* owner, TweenTarget target, T end, float duration, Get get, Set set) {
    // The lambdas outlive this call, so they capture the handle and not the raw pointer. With the
    // owner gone the getter yields T{} and the setter does nothing.
    Handle<C> handle(owner);
    auto driver = std::make_unique<PropertyDriver<T>>(
        [handle, get]() { C* c = handle.Get(); return c ? get(*c) : T{}; },
        [handle, set](T value) { if (C* c = handle.Get()) set(*c, value); },
        end);
    // The target is kept apart from the driver's handle: the handle guards each read and write,
    // while the target lets the tween be found and judged alive.
    return TweenManager::Instance().Create(std::move(driver), duration, std::move(target));
}

// Uses the component both as the owner of the value and as the target, so the two cannot differ.
template <class T, class C, class Get, class Set>
Tween ComponentTween(C* component, T end, float duration, Get get, Set set) {
    return PropertyTween(component, TweenTarget::OfComponent(component), end, duration, get, set);
}

// The transform properties the move and scale tweens drive, each as a whole or one axis.
struct WorldPosition {
    // The three structs share this static Get and Set shape, which lets the helpers below take the
    // property as a template argument.
    static Vec2 Get(const GameObject& o) { return o.position(); }
    static void Set(GameObject& o, Vec2 p) { o.SetPosition(p); }
};
struct LocalPosition {
    static Vec2 Get(const GameObject& o) { return o.localPosition(); }
    static void Set(GameObject& o, Vec2 p) { o.SetLocalPosition(p); }
};
struct LocalScale {
    static Vec2 Get(const GameObject& o) { return o.localScale(); }
    static void Set(GameObject& o, Vec2 s) { o.SetLocalScale(s); }
};

// T is deduced from the end value, so a Vec2 end drives both axes as one value.
template <class Property>
Tween TransformTween(ObjectRef target, Vec2 end, float duration) {
    GameObject* object = target.Get();
    return PropertyTween(object, TweenTarget::OfObject(object), end, duration, Property::Get, Property::Set);
}

// Only `axis` moves; the other keeps whatever it holds at each step.
template <class Property>
Tween AxisTween(ObjectRef target, float Vec2::*axis, float end, float duration) {
    // Here the end is a float, so the driver handles a single number and the lambdas below pick
    // the axis out of the Vec2.
    GameObject* object = target.Get();
    return PropertyTween(
        object, TweenTarget::OfObject(object), end, duration,
        [axis](const GameObject& o) { return Property::Get(o).*axis; },
        [axis](GameObject& o, float value) {
            // The whole value is read afresh at each write, so MoveX and MoveY can run on one
            // object together without undoing each other.
            Vec2 whole = Property::Get(o);
            whole.*axis = value;
            Property::Set(o, whole);
        });
}

// Brings an angle into the range from -180 to 180. For 270, fmod(450, 360) is 90 and the result is
// -90. Exactly 180 comes out as -180, so a half turn runs in the negative direction.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    // fmod keeps the sign of its first argument: -270 gives -90 here, which must become 270 for
    // the result to be 90.
    if (wrapped < 0) wrapped += 360.0f;
    return wrapped - 180.0f;
}

// Turning the short way means ending at an angle equal to the end modulo 360.
class RotateDriver final : public PropertyDriver<float> {
public:
    RotateDriver(Getter get, Setter set, float end, RotateMode mode)
        : PropertyDriver<float>(std::move(get), std::move(set), end), mode_(mode) {}
    void Capture(bool relative) override {
        // The base must capture first, because the adjustment below reads start_.
        PropertyDriver<float>::Capture(relative);
        // From 350 to 10 the difference is -340, which wraps to 20, so the end becomes 370 and the
        // turn is 20 degrees forward. Relative turns are left alone, so a relative 360 remains a
        // full turn.
        if (mode_ == RotateMode::Shortest && !relative) end_ = start_ + WrapDegrees(end_ - start_);
    }

private:
    RotateMode mode_;
};

// Without a parent this is zero, so world and local angles are then the same.
float ParentRotation(const GameObject& o) { return o.parent() ? o.parent()->rotation() : 0.0f; }

// Serves both world and local turns; `local` decides which angle is read and how the written one
// is converted.
Tween RotateTween(GameObject* object, float end, float duration, RotateMode mode, bool local) {
    Handle<GameObject> handle(object);
    auto driver = std::make_unique<RotateDriver>(
        [handle, local]() {
            const GameObject* o = handle.Get();
            return o ? (local ? o->localRotation() : o->rotation()) : 0.0f;
        },
        [handle, local](float degrees) {
            // Only the local rotation is written, so a world angle has the parent's rotation taken
            // off first: 90 under a parent at 30 is stored as 60. The parent is asked at each
            // step, so the world angle holds even while the parent itself turns.
            if (GameObject* o = handle.Get()) o->SetLocalRotation(local ? degrees : degrees - ParentRotation(*o));
        },
        end, mode);
    return TweenManager::Instance().Create(std::move(driver), duration, TweenTarget::OfObject(object));
}

template <class T>
Tween ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    // The getter and setter are moved into the driver, so whatever they captured lives with it.
    auto driver = std::make_unique<PropertyDriver<T>>(std::move(getter), std::move(setter), end);
    // An empty target counts as alive, so no object's destruction ends this tween by itself.
    return TweenManager::Instance().Create(std::move(driver), duration, TweenTarget{});
}

}  // namespace

Tween Tweens::Move(ObjectRef target, Vec2 end, float duration) {
    return TransformTween<WorldPosition>(target, end, duration);
}

Tween Tweens::MoveX(ObjectRef target, float endX, float duration) {
    return AxisTween<WorldPosition>(target, &Vec2::x, endX, duration);
}

Tween Tweens::MoveY(ObjectRef target, float endY, float duration) {
    return AxisTween<WorldPosition>(target, &Vec2::y, endY, duration);
}

Tween Tweens::LocalMove(ObjectRef target, Vec2 end, float duration) {
    return TransformTween<LocalPosition>(target, end, duration);
}

Tween Tweens::LocalMoveX(ObjectRef target, float endX, float duration) {
    return AxisTween<LocalPosition>(target, &Vec2::x, endX, duration);
}

Tween Tweens::LocalMoveY(ObjectRef target, float endY, float duration) {
    return AxisTween<LocalPosition>(target, &Vec2::y, endY, duration);
}

// The explicit Vec2 selects the other overload, which drives both axes with one tween.
Tween Tweens::Scale(ObjectRef target, float end, float duration) { return Scale(target, Vec2{end, end}, duration); }

Tween Tweens::Scale(ObjectRef target, Vec2 end, float duration) {
    return TransformTween<LocalScale>(target, end, duration);
}

Tween Tweens::ScaleX(ObjectRef target, float endX, float duration) {
    return AxisTween<LocalScale>(target, &Vec2::x, endX, duration);
}

Tween Tweens::ScaleY(ObjectRef target, float endY, float duration) {
    return AxisTween<LocalScale>(target, &Vec2::y, endY, duration);
}

Tween Tweens::Rotate(ObjectRef target, float endDegrees, float duration, RotateMode mode) {
    return RotateTween(target.Get(), endDegrees, duration, mode, false);
}

Tween Tweens::LocalRotate(ObjectRef target, float endDegrees, float duration, RotateMode mode) {
    return RotateTween(target.Get(), endDegrees, duration, mode, true);
}

Tween Tweens::ShakePosition(ObjectRef target, float duration, Vec2 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    TweenManager& manager = TweenManager::Instance();
    const ShakeSettings settings{strength, vibrato, randomness, snapping, fadeOut};
    // The duration goes to the driver as well as to the tween, and both must be given the same
    // length. The seed is drawn from the manager for each shake.
    auto driver = std::make_unique<ShakeDriver>(target.Get(), settings, duration, manager.NextSeed());
    return manager.Create(std::move(driver), duration, TweenTarget::OfObject(target.Get()));
}

Tween Tweens::ShakePosition(ObjectRef target, float duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return ShakePosition(target, duration, Vec2{strength, strength}, vibrato, randomness, snapping, fadeOut);
}

Tween Tweens::Path(ObjectRef target, std::vector<Vec2> points, float duration, PathOptions options) {
    // The points are moved into the driver, which does its own work on the object; the target
    // passed below is the same object.
    auto driver = std::make_unique<PathDriver>(target.Get(), std::move(points), options);
    return TweenManager::Instance().Create(std::move(driver), duration, TweenTarget::OfObject(target.Get()));
}

Tween Tweens::Fade(ComponentRef<Graphic> graphic, float endAlpha, float duration) {
    return ComponentTween(graphic.Get(), endAlpha, duration, [](const Graphic& g) { return g.alpha(); },
                          [](Graphic& g, float a) { g.SetAlpha(a); });
}

Tween Tweens::Fade(ComponentRef<CanvasGroup> group, float endAlpha, float duration) {
    return ComponentTween(group.Get(), endAlpha, duration, [](const CanvasGroup& g) { return g.alpha(); },
                          [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

Tween Tweens::ColorTo(ComponentRef<Graphic> graphic, Color end, float duration) {
    // The colour is driven as a whole, alpha included, so the end colour must carry the alpha
    // wanted at the end.
    return ComponentTween(graphic.Get(), end, duration, [](const Graphic& g) { return g.color(); },
                          [](Graphic& g, Color c) { g.SetColor(c); });
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return ValueTween<float>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration) {
    return ValueTween<Vec2>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return ValueTween<Color>(std::move(getter), std::move(setter), end, duration);
}

Sequence Tweens::DelayedCall(float seconds, TweenCallback call, bool unscaledTime) {
    Sequence sequence = Sequence::Create();
    // The interval has to come before the callback, since the order of appending is the order of
    // playing; the other way round the call would come at the start.
    sequence.AppendInterval(seconds).AppendCallback(std::move(call));
    sequence.SetUpdate(unscaledTime);
    return sequence;
}

}  // namespace eng
