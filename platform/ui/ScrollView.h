#pragma once
// A view onto a larger content object that the player drags around.
//
// The content (a descendant, usually a child of the viewport) moves with the pointer
// along the enabled axes. Its rectangle is kept covering the viewport (the viewport is
// the view's own object unless set): Clamped never lets it leave, Elastic lets it
// stretch past the edge with resistance and springs back in about `elasticity` seconds
// after release, Unrestricted lets it go anywhere. With inertia the content keeps
// gliding after release and slows down, keeping `decelerationRate` of its speed per
// second. Content smaller than the viewport sits at the viewport's left and top.
//
// The normalized position is 0..1 per axis: x 0 shows the content's left edge, 1 its
// right; y 0 its bottom, 1 its top. onValueChanged runs with it whenever the content
// moves. Times use the unscaled frame clock.
#include "platform/core/Math.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/PathRef.h"

namespace eng {

class ScrollView : public ComponentOf<ScrollView>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    static constexpr const char* kTypeName = "ScrollView";

    enum class MovementType { Unrestricted, Elastic, Clamped };

    GameObject* content() const { return content_.Resolve(gameObject()); }
    void SetContent(GameObject* content) { content_.Set(gameObject(), content); }
    // The object whose rectangle the content is shown in: the view itself unless set.
    GameObject* viewport() const;
    void SetViewport(GameObject* viewport) { viewport_.Set(gameObject(), viewport); }

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    // Moves to a normalized position, at once or gliding over `seconds` (a drag or
    // StopMovement ends the glide).
    void ScrollTo(Vec2 position, float seconds = 0.0f);

    // Content speed in viewport units per second.
    Vec2 velocity() const { return motion_.velocity; }
    void SetVelocity(Vec2 velocity) { motion_.velocity = velocity; }
    void StopMovement();
    bool isDragging() const { return motion_.dragging; }

    Listeners<Vec2> onValueChanged;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void Update() override;
    void OnDisable() override;
    // Reads "horizontal", "vertical", "movementType" ("Unrestricted", "Elastic",
    // "Clamped"), "elasticity", "inertia", "decelerationRate", "content" and
    // "viewport" (paths).
    void ReadFields(FieldReader& fields) override;

private:
    struct Box {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    // Transient state: a copy starts at rest.
    struct Motion {
        Motion() = default;
        Motion(const Motion&) {}
        Motion& operator=(const Motion&) { return *this; }
        bool dragging = false;
        Vec2 velocity;
        Vec2 pointerStart;  // viewport space
        Vec2 contentStart;  // content origin, viewport space
        Vec2 previousOrigin;
        bool notified = false;
        Vec2 notifiedOrigin;
        bool gliding = false;
        Vec2 glideFrom, glideTo;
        float glideTime = 0, glideDuration = 0;
    };

    Box ViewBox() const;
    Box ContentBox() const;
    Vec2 ContentOrigin() const;                // viewport space
    Vec2 PointerInViewport(Vec2 world) const;  // viewport space
    void MoveContentTo(Vec2 origin);
    // How far the content, moved by `delta`, lies outside where it may be.
    Vec2 OffsetFor(Vec2 delta) const;
    void SettleAfterRelease(float dt);
    void Glide(float dt);
    // The listeners hear of moves measured from the first position seen.
    void RememberOrigin();
    void NotifyIfMoved();

    PathRef content_;
    PathRef viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Motion motion_;
};

}  // namespace eng
