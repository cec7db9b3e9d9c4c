#pragma once
// A horizontal list that moves one page per swipe and tells the how-to-play guide which
// page is up. A release more than kDeadZone pixels to the right of its press moves the
// list one page to the right (the previous page, guide index - 1); to the left, one
// page to the left (index + 1). A shorter swipe does nothing. The list glides to its
// target (moveSpeed per second of the remaining distance) and never leaves
// [minPosition, maxPosition].
//
// scrollRect names the moving list: an object with a ScrollView (its content moves) or
// a plain object (it moves itself), looked for below this object first, then around it.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"

class ScrollViewContronl : public eng::ComponentOf<ScrollViewContronl>,
                           public eng::IPointerDownHandler,
                           public eng::IPointerUpHandler {
public:
    static constexpr const char* kTypeName = "ScrollViewContronl";
    static constexpr float kDeadZone = 50.0f;
    static constexpr float kArrivedDistance = 0.1f;

    std::string scrollRect;      // layout
    float pageSize = 400.0f;     // layout
    float moveSpeed = 10.0f;     // layout
    float minPosition = -1530.0f;  // layout
    float maxPosition = 756.0f;    // layout
    bool isPointerDown = false;
    eng::Vec2 startMousePosition{};
    eng::Vec2 endMousePosition{};
    bool isMoving = false;
    float targetPosition = 0.0f;

    // The object that moves, or null when the layout names none that exists.
    eng::GameObject* Content() const;
    // Decides what a swipe from `start` to `end` (screen pixels) does.
    void Swipe(eng::Vec2 start, eng::Vec2 end);
    // Glides the list to `x` (within the bounds), as a swipe would; the guide's index
    // is left alone.
    void MoveTo(float x);

    void ReadFields(eng::FieldReader& fields) override;
    void Awake() override;
    void Update() override;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;

private:
    eng::Handle<eng::GameObject> m_Content;
};
