#pragma once
// The pointer events a component can take. A component implements an interface by
// deriving from it beside its component base:
//   class CardBase : public eng::ComponentOf<CardBase>, public eng::IBeginDragHandler, ...
// The dispatcher sends each event to the nearest object, from the one under the pointer
// upwards, that has an active and enabled component implementing that interface; every
// such component on that object receives it, in component order.
//
// Handlers run on the main thread inside the input phase of a frame. They may destroy
// objects, change activation or parents, or push more input (handled next frame).
#include "platform/input/PointerEventData.h"

namespace eng {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// Goes to the handler found from the object that was pressed, wherever the pointer is
// released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A press and release on the same object that did not turn into a taken drag.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace eng
