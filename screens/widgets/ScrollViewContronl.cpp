/*
 * Turns a press and its release into a page move of a list. Awake resolves the list by name and
 * keeps a handle to it. OnPointerUp passes both positions to Swipe, which changes the shared
 * gameplay index and hands a target to MoveTo. MoveTo bounds that target and raises isMoving, and
 * Update then eases the list along x until it arrives.
 */
#include "screens/widgets/ScrollViewContronl.h"

#include <algorithm>
#include <cmath>

#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ScrollView.h"

namespace {

// Searches below the start object, then below each ancestor in turn, so a match close by wins over
// one further up. An empty name finds nothing.
eng::GameObject* FindAround(const eng::GameObject* from, const std::string& name) {
    if (name.empty()) return nullptr;
    for (const eng::GameObject* around = from; around; around = around->parent()) {
        if (eng::GameObject* found = around->FindDescendant(name)) return found;
    }
    return nullptr;
}

}  // namespace

void ScrollViewContronl::ReadFields(eng::FieldReader& fields) {
    fields.Read("scrollRect", scrollRect);
    fields.Read("pageSize", pageSize);
    fields.Read("moveSpeed", moveSpeed);
    fields.Read("minPosition", minPosition);
    fields.Read("maxPosition", maxPosition);
}

void ScrollViewContronl::Awake() {
    eng::GameObject* named = FindAround(gameObject(), scrollRect);
    if (!named) {
        eng::Log::Error("The page list on " + gameObject()->Path() + " finds no list named \"" + scrollRect + "\"");
        return;
    }
    const eng::ScrollView* view = named->GetComponent<eng::ScrollView>();
    eng::GameObject* content = view && view->content() ? view->content() : named;
    m_Content = eng::Handle<eng::GameObject>(content);
    // The target starts at the list's present place, unbounded until the first MoveTo.
    targetPosition = content->localPosition().x;
}

eng::GameObject* ScrollViewContronl::Content() const { return m_Content.Get(); }

void ScrollViewContronl::OnPointerDown(eng::PointerEventData& eventData) {
    isPointerDown = true;
    startMousePosition = eventData.position;
}

void ScrollViewContronl::OnPointerUp(eng::PointerEventData& eventData) {
    isPointerDown = false;
    endMousePosition = eventData.position;
    Swipe(startMousePosition, endMousePosition);
}

void ScrollViewContronl::Swipe(eng::Vec2 start, eng::Vec2 end) {
    eng::GameObject* content = Content();
    if (!content) return;
    const float d = end.x - start.x;
    // Only horizontal travel counts, and a difference of exactly kDeadZone is still no swipe.
    if (std::fabs(d) <= kDeadZone) return;
    PlayerInfoData& info = PlayerInfoData::instance();
    const float x = content->localPosition().x;
    if (d > 0) {
        targetPosition = x + pageSize;
        info.SetGameplayIndex(info.GameplayIndex() - 1);
    } else {
        targetPosition = x - pageSize;
        info.SetGameplayIndex(info.GameplayIndex() + 1);
    }
    MoveTo(targetPosition);
}

void ScrollViewContronl::MoveTo(float x) {
    eng::GameObject* content = Content();
    if (!content) return;
    // With the default bounds, a page to the right from 500 asks for 900 and is held at 756.
    // minPosition must not exceed maxPosition, since std::clamp is undefined then.
    targetPosition = std::clamp(x, minPosition, maxPosition);
    // A list left outside its bounds goes onto the nearer one at once.
    const eng::Vec2 at = content->localPosition();
    if (at.x < minPosition || at.x > maxPosition) content->SetLocalPosition({std::clamp(at.x, minPosition, maxPosition), at.y});
    isMoving = true;
}

void ScrollViewContronl::Update() {
    if (!isMoving) return;
    WakeWithin(0);
    eng::GameObject* content = Content();
    if (!content) {
        isMoving = false;
        return;
    }
    eng::Vec2 at = content->localPosition();
    // Covers a share of the remaining distance: at moveSpeed 10, a 0.02 s frame takes a fifth, so
    // 400 left becomes 320. Capping the share at 1 keeps a long frame from overshooting.
    at.x += (targetPosition - at.x) * std::clamp(eng::Time::deltaTime() * moveSpeed, 0.0f, 1.0f);
    // Shares of a shrinking distance may never add up to all of it, so the last fraction is closed
    // by a snap that also ends the glide.
    if (std::fabs(at.x - targetPosition) < kArrivedDistance) {
        at.x = targetPosition;
        isMoving = false;
    }
    content->SetLocalPosition(at);
}
