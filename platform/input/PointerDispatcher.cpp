/*
 * Turns the frame's queued pointer input into enter, exit, down, up, drag and click events on
 * scene objects. Tick takes the queue, publishes the frame's key and press flags, then sends each
 * input through Dispatch to Down, Move or Up. Track refreshes a pointer's position, hit object and
 * hover before the press logic runs. The state in pointers_ carries a press from Down through a
 * possible drag to Release. Event handlers may call back in and empty that map, so state is looked
 * up again after events are sent, and objects are held by handles that can become null.
 */
#include "platform/input/PointerDispatcher.h"

#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/core/Time.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/UiRaycaster.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/GameObject.h"

namespace eng {
namespace {

constexpr int kMousePointer = 0;

// Whether neither the object nor any ancestor is waiting to be destroyed.
bool IsLive(const GameObject* object) {
    if (!object) return false;
    for (const GameObject* o = object; o; o = o->parent()) {
        if (o->isDestroying()) return false;
    }
    return true;
}

// Disabled or inactive components do not count, so a search passes over their object and goes on
// to its parent.
template <class I>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

// One of the three interfaces is enough, so an object that handles just OnEndDrag still claims the
// drag.
bool HasDragHandler(const GameObject& object) {
    return HasHandler<IBeginDragHandler>(object) || HasHandler<IDragHandler>(object) ||
           HasHandler<IEndDragHandler>(object);
}

// The nearest object, from `from` upwards, that takes events of interface I.
template <class I>
GameObject* FindHandler(GameObject* from) {
    // IsLive has checked the whole parent chain, so the walk below need not test each ancestor
    // again.
    if (!IsLive(from)) return nullptr;
    for (GameObject* o = from; o; o = o->parent()) {
        if (HasHandler<I>(*o)) return o;
    }
    return nullptr;
}

GameObject* FindDragHandler(GameObject* from) {
    if (!IsLive(from)) return nullptr;
    for (GameObject* o = from; o; o = o->parent()) {
        if (HasDragHandler(*o)) return o;
    }
    return nullptr;
}

// Calls `method` on every component of the target implementing I. The receivers are
// gathered first and each is checked again just before its call.
template <class I>
void Send(const Handle<GameObject>& target, void (I::*method)(PointerEventData&), PointerEventData& data,
          const char* what) {
    GameObject* object = target.Get();
    if (!IsLive(object)) return;
    // A handler may add or remove components, which would upset a loop over the live list.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : object->components()) {
        // The enabled state is left to the second loop, so it is judged after the earlier
        // receivers have run.
        if (dynamic_cast<I*>(c.get())) receivers.emplace_back(c.get());
    }
    for (const Handle<Component>& handle : receivers) {
        Component* c = handle.Get();
        if (!c || !c->isActiveAndEnabled() || !IsLive(c->gameObject())) continue;
        I* handler = dynamic_cast<I*>(c);
        GuardedCall(what, [&] { (handler->*method)(data); });
    }
}

bool Contains(const std::vector<Handle<GameObject>>& list, const Handle<GameObject>& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Screen movement (y down) as world movement (y up).
Vec2 ScreenToWorldDelta(Vec2 screenDelta) { return {screenDelta.x, -screenDelta.y}; }

}  // namespace

PointerDispatcher& PointerDispatcher::Instance() {
    // Never deleted: the engine keeps a pointer to it until the process ends.
    static PointerDispatcher* instance = [] {
        auto* dispatcher = new PointerDispatcher();
        Engine::Instance().AddModule(FramePhase::Input, dispatcher);
        return dispatcher;
    }();
    return *instance;
}

void PointerDispatcher::Tick(float /*deltaSeconds*/) {
    InputQueue::Frame frame = InputQueue::Take();
    // Published before the first dispatch, so that handlers see the flags of the whole frame.
    InputQueue::SetBackKeyDown(frame.backKey);
    InputQueue::SetKeysDown(std::move(frame.keys));
    bool pressed = false;
    for (const PointerInput& input : frame.pointers) {
        pressed = pressed || (input.phase == PointerPhase::Down && input.pointerId != InputQueue::kKeyboardPointer);
    }
    InputQueue::SetPointerPressed(pressed);
    for (const PointerInput& input : frame.pointers) Dispatch(input);
}

void PointerDispatcher::Dispatch(const PointerInput& input) {
    if (Ignored(input.pointerId)) return;
    switch (input.phase) {
        case PointerPhase::Down: Down(input); break;
        case PointerPhase::Move: Move(input); break;
        case PointerPhase::Up: Up(input, false); break;
        case PointerPhase::Cancel: Up(input, true); break;
    }
}

// Drops the state silently: no up, exit or end-of-drag event goes out, and input still queued is
// thrown away.
void PointerDispatcher::Reset() {
    pointers_.clear();
    multiTouch_ = true;
    primary_ = -1;
    lastDown_.Reset();
    lastClick_.Reset();
    lastDrag_.Reset();
    previousClick_.Reset();
    lastClickTime_ = -1.0;
    clickCount_ = 0;
    InputQueue::Take();
    InputQueue::SetBackKeyDown(false);
    InputQueue::SetKeysDown({});
    InputQueue::SetPointerPressed(false);
}

void PointerDispatcher::SetMultiTouch(bool on) {
    multiTouch_ = on;
    primary_ = -1;
    if (on) return;
    // Keep following the first pointer that is down; let the others go.
    std::vector<int> pressed;
    // The ids are copied out first because Up erases finger entries from pointers_, which would
    // break this loop.
    for (const auto& [id, state] : pointers_) {
        if (state.data.pressed) pressed.push_back(id);
    }
    if (pressed.empty()) return;
    for (std::size_t i = 1; i < pressed.size(); ++i) {
        // Looked up again because a handler run by an earlier cancel may have removed the entry.
        if (const PointerState* s = Find(pressed[i])) Up({PointerPhase::Cancel, s->data.position, pressed[i]}, true);
    }
    primary_ = pressed.front();
}

GameObject* PointerDispatcher::Raycast(Vec2 screen) const { return UiRaycaster::Raycast(screen); }

// The threshold is set in canvas units, so at a scale factor of 2 the pointer must travel twice as
// many pixels. Without a main canvas one unit counts as one pixel.
float PointerDispatcher::DragThresholdPixels() const {
    const Canvas* canvas = Canvas::Main();
    return kDragThresholdUnits * (canvas ? canvas->scaleFactor() : 1.0f);
}

bool PointerDispatcher::IsPointerDown(int pointerId) const {
    const PointerEventData* data = Pointer(pointerId);
    return data && data->pressed;
}

const PointerEventData* PointerDispatcher::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

// The result goes stale once the entry is erased, so look it up again after a Send.
PointerDispatcher::PointerState* PointerDispatcher::Find(int pointerId) {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// With multi-touch off, the pointer in primary_ shuts out the others until it is released; -1
// means that no pointer holds the place.
bool PointerDispatcher::Ignored(int pointerId) const {
    return !multiTouch_ && primary_ != -1 && primary_ != pointerId;
}

// Creates the entry on first sight, so a mouse that has not been pressed still gets hover events.
void PointerDispatcher::Track(int pointerId, Vec2 screen) {
    PointerState& state = pointers_[pointerId];
    state.data.pointerId = pointerId;
    state.data.position = screen;
    state.data.worldPosition = Canvas::ScreenToWorld(screen);
    GameObject* hit = UiRaycaster::Raycast(screen);
    state.data.hit = hit;
    // Comes last because it sends events, after which `state` may no longer exist.
    UpdateHover(pointerId, hit);
}

// Compares the old chain of hit object and ancestors with the new one. Moving from one child to
// its sibling sends exit to the first and enter to the second, while their common parent hears
// nothing.
void PointerDispatcher::UpdateHover(int pointerId, GameObject* hit) {
    PointerState* state = Find(pointerId);
    if (!state) return;
    std::vector<Handle<GameObject>> now;
    if (IsLive(hit)) {
        for (GameObject* o = hit; o; o = o->parent()) now.emplace_back(o);
    }
    const std::vector<Handle<GameObject>> before = std::move(state->hovered);
    // Stored before the events go out, so a handler that calls back in finds the new chain and
    // does not repeat the same changes.
    state->hovered = now;
    state->data.pointerEnter = hit;
    PointerEventData event = state->data;
    for (const Handle<GameObject>& left : before) {
        if (!Contains(now, left)) Send(left, &IPointerExitHandler::OnPointerExit, event, "OnPointerExit");
    }
    for (const Handle<GameObject>& entered : now) {
        if (!Contains(before, entered)) Send(entered, &IPointerEnterHandler::OnPointerEnter, event, "OnPointerEnter");
    }
}

void PointerDispatcher::Down(const PointerInput& input) {
    const int id = input.pointerId;
    if (const PointerState* s = Find(id); s && s->data.pressed) {
        Up({PointerPhase::Cancel, s->data.position, id}, true);  // its release never came
    }
    // Set after the forced release above, since Up clears primary_ when it holds this id.
    if (!multiTouch_) primary_ = id;
    Track(id, input.screen);
    PointerState* s = Find(id);
    if (!s) return;
    PointerEventData& d = s->data;
    // Read through the handle because an enter handler run by Track may have destroyed the object.
    GameObject* hit = d.hit.Get();
    d.pressed = true;
    d.dragging = false;
    d.used = false;
    d.delta = {};
    d.pressPosition = d.position;
    d.pressWorldPosition = d.worldPosition;
    d.pressHit = hit;
    d.pointerDrag.Reset();
    s->slid = false;
    s->clickBlocked = false;
    s->lastDragScreen = d.position;
    s->thresholdPixels = DragThresholdPixels();
    // Down, click and up are searched for separately, so one press may involve three different
    // ancestors of the hit object.
    const Handle<GameObject> downTarget = FindHandler<IPointerDownHandler>(hit);
    s->clickTarget = FindHandler<IPointerClickHandler>(hit);
    s->upTarget = FindHandler<IPointerUpHandler>(hit);
    // An object that takes clicks but not presses still counts as the pressed one.
    d.pointerPress = downTarget ? downTarget : s->clickTarget;
    lastDown_ = d.pointerPress;
    lastClick_.Reset();
    lastDrag_.Reset();
    // Handlers get a copy, which stays valid if one of them empties pointers_.
    PointerEventData event = d;
    Send(downTarget, &IPointerDownHandler::OnPointerDown, event, "OnPointerDown");
}

void PointerDispatcher::Move(const PointerInput& input) {
    const int id = input.pointerId;
    Track(id, input.screen);
    PointerState* s = Find(id);
    if (!s || !s->data.pressed) return;
    // The distance is measured from the press point and must exceed the threshold. With a
    // threshold of 10 and a press at (100, 100), a move to (106, 108) is exactly 10 and does not
    // count; (107, 108) does.
    if (!s->slid && Vec2::Distance(s->data.position, s->data.pressPosition) > s->thresholdPixels) {
        // Set before the attempt, so a press looks for a drag handler once, even when nobody takes
        // the drag.
        s->slid = true;
        BeginDrag(id);
    }
    s = Find(id);
    // Runs in the same move that began the drag. lastDragScreen still holds the press point then,
    // so the first OnDrag covers the whole slide.
    if (s && s->data.pressed && s->data.dragging) ContinueDrag(id);
}

void PointerDispatcher::BeginDrag(int pointerId) {
    PointerState* s = Find(pointerId);
    // The search starts from the object that was pressed, not from the one under the pointer now.
    const Handle<GameObject> target = FindDragHandler(s->data.pressHit.Get());
    if (!target) return;  // nobody takes the drag: the press may still click
    s->clickBlocked = true;
    s->data.dragging = true;
    s->data.pointerDrag = target;
    lastDrag_ = target;
    // For a button inside a scrolling list, the button gets its OnPointerUp here and the list
    // takes the drag. When both roles fall to one object, its up event waits for the real release.
    if (s->upTarget && !(s->upTarget == target)) {
        // The press is over for its object: the drag belongs to another one now.
        const Handle<GameObject> released = s->upTarget;
        // Cleared before sending, so Release does not send a second up event.
        s->upTarget.Reset();
        PointerEventData event = s->data;
        Send(released, &IPointerUpHandler::OnPointerUp, event, "OnPointerUp");
        if (!(s = Find(pointerId))) return;
    }
    PointerEventData event = s->data;
    // The opening event reports the full way from the press point; the stored delta is left alone.
    event.delta = event.worldPosition - event.pressWorldPosition;
    Send(target, &IBeginDragHandler::OnBeginDrag, event, "OnBeginDrag");
}

void PointerDispatcher::ContinueDrag(int pointerId) {
    PointerState* s = Find(pointerId);
    // Moving from (10, 20) to (13, 26) on screen gives (3, -6).
    const Vec2 moved = ScreenToWorldDelta(s->data.position - s->lastDragScreen);
    if (moved == Vec2{}) return;
    s->lastDragScreen = s->data.position;
    s->data.delta = moved;
    PointerEventData event = s->data;
    Send(s->data.pointerDrag, &IDragHandler::OnDrag, event, "OnDrag");
}

void PointerDispatcher::Up(const PointerInput& input, bool cancelled) {
    const int id = input.pointerId;
    PointerState* s = Find(id);
    // A release at a new place is played as a move first, so a quick swipe with no move in between
    // can still start a drag instead of ending as a click.
    if (s && s->data.pressed && !(s->data.position == input.screen)) {
        Move({PointerPhase::Move, input.screen, id});  // the last stretch before the release
        s = Find(id);
    } else {
        // The pointer stood still, but the scene may have changed beneath it, so the hit object is
        // refreshed.
        Track(id, input.screen);
        s = Find(id);
    }
    // Tested again because handlers run by the tracking above may have ended the press or removed
    // the entry.
    if (s && s->data.pressed) Release(id, cancelled);
    if (primary_ == id) primary_ = -1;
    // The mouse keeps its entry because it goes on hovering after its button is released.
    if (id != kMousePointer) {
        // A finger that lifts is over nothing any more.
        UpdateHover(id, nullptr);
        pointers_.erase(id);
    }
}

// Sends up, then the end of the drag, then the click. A cancelled press gets the first two but no
// click.
void PointerDispatcher::Release(int pointerId, bool cancelled) {
    PointerState* s = Find(pointerId);
    const Handle<GameObject> releaseHit = s->data.hit;
    // Cleared before the first event, so handlers that ask IsPointerDown get false.
    s->data.pressed = false;
    const Handle<GameObject> upTarget = s->upTarget;
    s->upTarget.Reset();
    PointerEventData event = s->data;
    Send(upTarget, &IPointerUpHandler::OnPointerUp, event, "OnPointerUp");
    if (!(s = Find(pointerId))) return;
    if (s->data.dragging) {
        // Copied while dragging is still true, so OnEndDrag sees the drag it closes.
        event = s->data;
        s->data.dragging = false;
        Send(event.pointerDrag, &IEndDragHandler::OnEndDrag, event, "OnEndDrag");
        if (!(s = Find(pointerId))) return;
    }
    if (!cancelled && !s->clickBlocked) Click(pointerId, releaseHit.Get());
    if (!(s = Find(pointerId))) return;
    s->data.pointerPress.Reset();
    s->data.pointerDrag.Reset();
    s->clickTarget.Reset();
}

void PointerDispatcher::Click(int pointerId, GameObject* releaseHit) {
    PointerState* s = Find(pointerId);
    const Handle<GameObject> target = s->clickTarget;
    // The release must lead to the same click handler as the press. Pressing a button's label and
    // releasing on its icon still clicks; releasing on another button does not.
    if (!target || !(FindHandler<IPointerClickHandler>(releaseHit) == target.Get())) return;
    const double now = Time::unscaledTime();
    // Repeats count when they hit the same target within kMultiClickSeconds of the previous click,
    // so three quick clicks report 1, 2 and 3. The count is shared by the pointers, and a negative
    // time means no click yet.
    const bool again = lastClickTime_ >= 0.0 && now - lastClickTime_ <= kMultiClickSeconds &&
                       previousClick_ == target;
    clickCount_ = again ? clickCount_ + 1 : 1;
    s->data.clickCount = clickCount_;
    lastClickTime_ = now;
    previousClick_ = target;
    lastClick_ = target;
    PointerEventData event = s->data;
    Send(target, &IPointerClickHandler::OnPointerClick, event, "OnPointerClick");
}

}  // namespace eng
