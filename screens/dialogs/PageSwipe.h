#pragma once
// Turns a horizontal drag across an area into a page step: a drag to the left asks for
// the next page (+1), a drag to the right for the previous one (-1). A drag shorter than
// kMinDistance layout units, or more vertical than horizontal, asks for nothing. Put on
// an object with a hit-testable picture; the step goes to the function given.
#include <functional>

#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"

class PageSwipe : public eng::ComponentOf<PageSwipe>,
                  public eng::IBeginDragHandler,
                  public eng::IDragHandler,
                  public eng::IEndDragHandler {
public:
    static constexpr const char* kTypeName = "PageSwipe";
    static constexpr float kMinDistance = 80.0f;

    std::function<void(int step)> onStep;

    // The step a drag from `from` to `to` (layout units of the area) asks for: -1, 0 or +1.
    static int StepFor(eng::Vec2 from, eng::Vec2 to);

    void OnBeginDrag(eng::PointerEventData& eventData) override;
    void OnDrag(eng::PointerEventData& eventData) override;
    void OnEndDrag(eng::PointerEventData& eventData) override;
};
