#pragma once
// The engine's pointer dispatcher: turns raw pointer input into the pointer events of
// PointerHandlers.h. It runs in the input phase of every frame: it takes what the
// InputQueue gathered, publishes the back key, and handles each pointer input in order.
//
//   down  the press goes to the down handler found from the object hit (bubbling up);
//         the objects that will get the release and the click are chosen now.
//   move  enter and exit follow the object under the pointer (mouse hover too): every
//         object that the pointer newly is over or under gets Enter, every one it left
//         gets Exit. A press that moves further than the drag threshold from where it
//         went down begins a drag on the drag handler found from the pressed object
//         (BeginDrag, then Drag); later moves send Drag. If the drag handler is not the
//         object that would get the release, that object gets its release at once.
//   up    the release handler gets Up, a drag gets EndDrag, and the click handler gets
//         Click when the pointer is let go over it (or anything that bubbles to it) and
//         no handler took a drag. A slide past the threshold with no drag handler still
//         clicks.
//   cancel  like up, without the click.
// Pointers are tracked independently by id; with multi-touch off only the first pointer
// down is followed until it goes up, and other fingers are ignored meanwhile.
//
// Handlers may destroy objects, switch things off or change the hierarchy: every target
// is held by handle and checked again before each call, and no list is walked while it
// can change. Main thread only.
#include <map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/device/InputQueue.h"
#include "platform/input/PointerEventData.h"
#include "platform/scene/Engine.h"

namespace eng {

class GameObject;

class PointerDispatcher final : public EngineModule {
public:
    // Movement, in layout units, after which a press becomes a drag: a tap with a slight
    // slide stays a tap. In screen pixels it is scaled by the root canvas's scale.
    static constexpr float kDragThresholdUnits = 20.0f;
    // A second click on the same object within this time counts as a double click.
    static constexpr double kMultiClickSeconds = 0.3;

    // The one dispatcher; registers itself with the engine's input phase on first use.
    static PointerDispatcher& Instance();

    void Tick(float deltaSeconds) override;
    void OnEngineReset() override { Reset(); }
    // Handles one input at once (the queue's inputs go through here).
    void Dispatch(const PointerInput& input);
    // Forgets every pointer, the last targets and pending input; multi-touch back on.
    void Reset();

    bool multiTouch() const { return multiTouch_; }
    void SetMultiTouch(bool on);

    // The object hit at a screen point, without sending anything; null over nothing.
    GameObject* Raycast(Vec2 screen) const;
    // The drag threshold in screen pixels now.
    float DragThresholdPixels() const;
    bool IsPointerDown(int pointerId) const;
    // The current state of a tracked pointer, or null.
    const PointerEventData* Pointer(int pointerId) const;

    // For the automation driver: the objects that took the latest press (its down
    // handler, or its click handler without one), the latest click and the latest drag.
    // Each press clears the click and drag records.
    Handle<GameObject> LastDownTarget() const { return lastDown_; }
    Handle<GameObject> LastClickTarget() const { return lastClick_; }
    Handle<GameObject> LastDragTarget() const { return lastDrag_; }

private:
    struct PointerState {
        PointerEventData data;
        Handle<GameObject> upTarget;     // gets the release
        Handle<GameObject> clickTarget;  // gets the click
        std::vector<Handle<GameObject>> hovered;  // the object under the pointer and its ancestors
        Vec2 lastDragScreen;             // where the previous drag event was sent
        float thresholdPixels = 0.0f;
        bool slid = false;               // moved past the threshold during this press
        bool clickBlocked = false;       // a handler took the drag
    };

    PointerDispatcher() = default;
    PointerState* Find(int pointerId);
    bool Ignored(int pointerId) const;
    void Down(const PointerInput& input);
    void Move(const PointerInput& input);
    void Up(const PointerInput& input, bool cancelled);
    void Release(int pointerId, bool cancelled);
    void BeginDrag(int pointerId);
    void ContinueDrag(int pointerId);
    void Click(int pointerId, GameObject* releaseHit);
    // Places the pointer and sends Enter and Exit for what is under it now.
    void Track(int pointerId, Vec2 screen);
    void UpdateHover(int pointerId, GameObject* hit);

    std::map<int, PointerState> pointers_;
    bool multiTouch_ = true;
    int primary_ = -1;  // the followed pointer while multi-touch is off, -1 for none
    Handle<GameObject> lastDown_;
    Handle<GameObject> lastClick_;
    Handle<GameObject> lastDrag_;
    // For counting quick repeated clicks (kept apart from pointers: a finger's state
    // ends when it lifts).
    Handle<GameObject> previousClick_;
    double lastClickTime_ = -1.0;
    int clickCount_ = 0;
};

}  // namespace eng
