/*
 * Moves a content object behind a viewport by drag, inertia, edge spring or timed glide. Positions
 * are compared in viewport space: OffsetFor tells how far the content must go to be back in
 * bounds, and MoveContentTo alone writes the new position, converted to the parent's space. Each
 * frame Update either glides, settles a released view or measures the speed of a drag, all through
 * the shared `motion_`. RememberOrigin has to run before a move and NotifyIfMoved after it, or
 * listeners would miss the change.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace eng {
namespace {

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Resistance past the edge: the further out, the less the content follows the pointer.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return overStretch;
    // Grows ever more slowly and stays below `viewSize`: for a view of 100, an overstretch of 100
    // gives about 35 and one of 1000 about 85.
    const float magnitude = (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretch < 0.0f ? -magnitude : magnitude;
}

// A critically damped spring towards `target` that keeps `speed` between frames.
float SpringTowards(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // Snapping brings the speed to exactly zero, which SettleAfterRelease and Update test for to
    // come to rest.
    if (std::fabs(next - target) < 0.01f) {
        next = target;
        speed = 0.0f;
    }
    return next;
}

// Starts and ends with no speed: 0.25 gives about 0.16, 0.5 gives 0.5.
float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

GameObject* ScrollView::viewport() const {
    // A viewport that is unset or can't be found falls back to the view's own object; callers use
    // the result without a null check.
    if (GameObject* set = viewport_.Resolve(gameObject())) return set;
    return gameObject();
}

ScrollView::Box ScrollView::ViewBox() const {
    const Rect r = viewport()->localRect();
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollView::Box ScrollView::ContentBox() const {
    // Callers must have checked that there is content.
    const GameObject* c = content();
    const Rect r = c->localRect();
    // content space -> viewport space
    const Affine toView = viewport()->worldMatrix().Inverse() * c->worldMatrix();
    // All four corners are needed, because content turned against the viewport may have its
    // extremes at any of them.
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    // Starts from a real corner; a box starting at zero would wrongly take in the viewport's
    // origin.
    Box box{toView.Apply(corners[0]), toView.Apply(corners[0])};
    for (const Vec2& corner : corners) {
        const Vec2 p = toView.Apply(corner);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

Vec2 ScrollView::ContentOrigin() const { return viewport()->InverseTransformPoint(content()->position()); }

Vec2 ScrollView::PointerInViewport(Vec2 world) const { return viewport()->InverseTransformPoint(world); }

void ScrollView::MoveContentTo(Vec2 origin) {
    GameObject* c = content();
    const Vec2 inView = origin - ContentOrigin();
    if (inView == Vec2{}) return;
    // The move is a difference, not a point, so it passes through the matrices as a vector,
    // without their translation.
    const Vec2 inWorld = viewport()->worldMatrix().ApplyVector(inView);
    const Vec2 inParent = c->parent() ? c->parent()->worldMatrix().Inverse().ApplyVector(inWorld) : inWorld;
    c->SetLocalPosition(c->localPosition() + inParent);
}

Vec2 ScrollView::OffsetFor(Vec2 delta) const {
    const Box view = ViewBox();
    Box box = ContentBox();
    box.min += delta;
    box.max += delta;
    Vec2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        // A disabled axis keeps offset 0, so it is neither clamped nor sprung.
        if (axis == 0 ? !horizontal_ : !vertical_) continue;
        const float lo = Axis(box.min, axis), hi = Axis(box.max, axis);
        const float viewLo = Axis(view.min, axis), viewHi = Axis(view.max, axis);
        // With a view of 0..100, content at 0..40 gets offset 0 in x but 60 in y. Larger content
        // at 10..210 gets -10, and at -150..50 gets 50.
        if (hi - lo < viewHi - viewLo) {
            // Smaller content rests at the left (x) or the top (y).
            Axis(offset, axis) = axis == 0 ? viewLo - lo : viewHi - hi;
        } else if (lo > viewLo) {
            Axis(offset, axis) = viewLo - lo;
        } else if (hi < viewHi) {
            Axis(offset, axis) = viewHi - hi;
        }
    }
    return offset;
}

Vec2 ScrollView::normalizedPosition() const {
    if (!content()) return {};
    const Box view = ViewBox();
    const Box box = ContentBox();
    // An axis with no room to scroll reports left or top, matching where OffsetFor rests small
    // content.
    Vec2 result{0.0f, 1.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float room = Axis(box.size(), axis) - Axis(view.size(), axis);
        // With a view of 0..100 and content at -50..250 the room is 200 and the result 0.25. It is
        // not clamped, so stretched content reports values outside 0..1.
        if (room > 0.0f) Axis(result, axis) = (Axis(view.min, axis) - Axis(box.min, axis)) / room;
    }
    return result;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    if (!content()) return;
    RememberOrigin();
    const Box view = ViewBox();
    const Box box = ContentBox();
    Vec2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        const float room = Axis(box.size(), axis) - Axis(view.size(), axis);
        if (room <= 0.0f) continue;
        // The inverse of normalizedPosition: 0.25 of a room of 200 puts the content's lower edge
        // 50 below the view's.
        const float wantedMin = Axis(view.min, axis) - Axis(position, axis) * room;
        Axis(delta, axis) = wantedMin - Axis(box.min, axis);
    }
    MoveContentTo(ContentOrigin() + delta);
    // Keeps Update from taking this jump for drag speed.
    motion_.previousOrigin = ContentOrigin();
    NotifyIfMoved();
}

void ScrollView::ScrollTo(Vec2 position, float seconds) {
    motion_.velocity = {};
    if (seconds <= 0.0f) {
        motion_.gliding = false;
        SetNormalizedPosition(position);
        return;
    }
    motion_.gliding = true;
    // The start is stored normalized, so Glide works out the place from the current sizes each
    // frame.
    motion_.glideFrom = normalizedPosition();
    motion_.glideTo = position;
    motion_.glideTime = 0.0f;
    motion_.glideDuration = seconds;
}

void ScrollView::StopMovement() {
    motion_.velocity = {};
    motion_.gliding = false;
}

void ScrollView::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content()) return;
    RememberOrigin();
    motion_.dragging = true;
    motion_.gliding = false;
    motion_.velocity = {};
    // From the press point, so the content keeps under the finger the way it went down.
    motion_.pointerStart = PointerInViewport(eventData.pressWorldPosition);
    motion_.contentStart = motion_.previousOrigin = ContentOrigin();
}

void ScrollView::OnDrag(PointerEventData& eventData) {
    // Drags that OnBeginDrag did not accept, or that OnDisable cut short, are ignored.
    if (!motion_.dragging || !isActiveAndEnabled() || !content()) return;
    RememberOrigin();
    const Vec2 current = ContentOrigin();
    // Measured from the start of the drag, not added up per event, so resistance at the edge
    // builds up no drift and the content returns with the pointer.
    Vec2 target = motion_.contentStart + (PointerInViewport(eventData.worldPosition) - motion_.pointerStart);
    if (!horizontal_) target.x = current.x;
    if (!vertical_) target.y = current.y;
    const Vec2 offset = OffsetFor(target - current);
    if (movementType_ == MovementType::Clamped) {
        target += offset;
    } else if (movementType_ == MovementType::Elastic) {
        const Vec2 viewSize = ViewBox().size();
        for (int axis = 0; axis < 2; ++axis) {
            const float over = Axis(offset, axis);
            // `over` leads back to the edge. Pulled 100 past the edge of a view 100 wide, it is
            // -100; RubberDelta gives about -35, so the target moves by -65 and stays 35 outside.
            if (over != 0.0f) Axis(target, axis) += over - RubberDelta(over, Axis(viewSize, axis));
        }
    }
    MoveContentTo(target);
    NotifyIfMoved();
}

// The velocity is kept, so SettleAfterRelease carries the throw on.
void ScrollView::OnEndDrag(PointerEventData& /*eventData*/) { motion_.dragging = false; }

void ScrollView::OnDisable() {
    motion_.dragging = false;
    StopMovement();
}

void ScrollView::Update() {
    if (!content()) return;
    RememberOrigin();
    const float dt = Time::unscaledDeltaTime();
    // The drag speed below divides by `dt`.
    if (dt <= 0.0f) return;
    if (motion_.gliding) {
        Glide(dt);
    } else if (!motion_.dragging) {
        SettleAfterRelease(dt);
    } else if (inertia_) {
        const Vec2 speed = (ContentOrigin() - motion_.previousOrigin) / dt;
        // Blends in part of the new speed, 16% at dt 0.016, so one uneven frame before release
        // does not decide the throw.
        motion_.velocity = Vec2::Lerp(motion_.velocity, speed, std::min(1.0f, dt * 10.0f));
    }
    // Must follow the move, so that the next frame's difference covers one frame only.
    motion_.previousOrigin = ContentOrigin();
    NotifyIfMoved();
    if (motion_.gliding || (!motion_.dragging && motion_.velocity != Vec2{})) WakeWithin(0);
}

void ScrollView::SettleAfterRelease(float dt) {
    const Vec2 offset = OffsetFor({});
    if (offset == Vec2{} && motion_.velocity == Vec2{}) return;
    Vec2 position = ContentOrigin();
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = Axis(motion_.velocity, axis);
        const float over = Axis(offset, axis);
        if (movementType_ == MovementType::Elastic && over != 0.0f) {
            const float p = Axis(position, axis);
            // The spring aims at the edge and starts with the speed the content already has.
            // Without inertia it takes three times as long, 0.3 instead of the default 0.1.
            Axis(position, axis) = SpringTowards(p, p + over, speed, inertia_ ? elasticity_ : elasticity_ * 3.0f, dt);
        } else if (inertia_) {
            // The power of `dt` makes the slowdown independent of frame rate: at 0.135, a speed of
            // 1000 is 135 after one second.
            speed *= std::pow(decelerationRate_, dt);
            // Decay alone only approaches zero, so slow movement is cut off to let the view rest.
            if (std::fabs(speed) < 1.0f) speed = 0.0f;
            Axis(position, axis) += speed * dt;
        } else {
            speed = 0.0f;
        }
    }
    if (movementType_ == MovementType::Clamped) {
        const Vec2 clampOffset = OffsetFor(position - ContentOrigin());
        position += clampOffset;
        // An axis stopped by the edge loses its speed, or it would keep pushing against it.
        if (clampOffset.x != 0.0f) motion_.velocity.x = 0.0f;
        if (clampOffset.y != 0.0f) motion_.velocity.y = 0.0f;
    }
    MoveContentTo(position);
}

void ScrollView::Glide(float dt) {
    motion_.glideTime += dt;
    const float t = std::min(1.0f, motion_.glideTime / motion_.glideDuration);
    const Vec2 to = motion_.glideTo;
    // At the end `t` is exactly 1, so the glide lands on its target however uneven the frames
    // were.
    SetNormalizedPosition(Vec2::Lerp(motion_.glideFrom, to, SmoothStep(t)));
    if (t >= 1.0f) motion_.gliding = false;
}

void ScrollView::RememberOrigin() {
    // Only the first call sets the baseline; later ones would otherwise hide moves not yet
    // reported.
    if (motion_.notified) return;
    motion_.notified = true;
    motion_.notifiedOrigin = motion_.previousOrigin = ContentOrigin();
}

void ScrollView::NotifyIfMoved() {
    const Vec2 origin = ContentOrigin();
    if (origin == motion_.notifiedOrigin) return;
    // Stored before the listeners run, so one that scrolls the view in turn is compared with the
    // new position.
    motion_.notifiedOrigin = origin;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::ReadFields(FieldReader& fields) {
    fields.Read("horizontal", horizontal_);
    fields.Read("vertical", vertical_);
    fields.ReadChoice("movementType", movementType_,
                      {{"Unrestricted", MovementType::Unrestricted},
                       {"Elastic", MovementType::Elastic},
                       {"Clamped", MovementType::Clamped}});
    fields.Read("elasticity", elasticity_);
    fields.Read("inertia", inertia_);
    fields.Read("decelerationRate", decelerationRate_);
    std::string path;
    // Only the path is stored here; the object is looked up on use and need not exist yet.
    if (fields.Read("content", path)) content_.SetPath(path);
    if (fields.Read("viewport", path)) viewport_.SetPath(path);
}

}  // namespace eng
