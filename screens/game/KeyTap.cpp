/*
 * Turns key presses into pointer taps queued for the dispatcher. Press and the name search both
 * rest on one raycast test of what lies on top at a pixel. The search returns an object without
 * tapping it; a caller then hands it to PressCentre, which works out the same point and tests it
 * again.
 */
#include "screens/game/KeyTap.h"

#include "platform/core/Screen.h"
#include "platform/device/InputQueue.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/render/ScreenRect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace KeyTap {
namespace {

eng::Vec2 CentreOf(const eng::GameObject& object) {
    return eng::ScreenRectOf(object, static_cast<float>(eng::Screen::height())).Center();
}

// The walk starts at the parent, so an object never counts as its own ancestor.
bool HasAncestorNamed(const eng::GameObject& object, std::string_view name) {
    for (const eng::GameObject* up = object.parent(); up; up = up->parent()) {
        if (up->name() == name) return true;
    }
    return false;
}

}  // namespace

bool Reaches(const eng::GameObject& target, eng::Vec2 screen) {
    if (!target.activeInHierarchy() || target.isDestroying()) return false;
    const eng::GameObject* hit = eng::PointerDispatcher::Instance().Raycast(screen);
    return hit && (hit == &target || hit->IsDescendantOf(&target));
}

bool Uncovered(const eng::GameObject& target, eng::Vec2 screen, const char* screenName) {
    if (!target.activeInHierarchy() || target.isDestroying()) return false;
    const eng::GameObject* hit = eng::PointerDispatcher::Instance().Raycast(screen);
    // Unlike in Reaches, hitting nothing passes. The hit's own name is compared separately because
    // HasAncestorNamed skips the object itself.
    return !hit || hit == &target || hit->IsDescendantOf(&target) || hit->name() == screenName ||
           HasAncestorNamed(*hit, screenName);
}

bool Press(const eng::GameObject& target, eng::Vec2 screen) {
    if (!Reaches(target, screen)) return false;
    // Down has to be queued before Up, at the same point and with the same pointer id, to make one
    // tap. True means the tap was queued, not that the target acted on it.
    eng::InputQueue::PushPointer({eng::PointerPhase::Down, screen, eng::InputQueue::kKeyboardPointer});
    eng::InputQueue::PushPointer({eng::PointerPhase::Up, screen, eng::InputQueue::kKeyboardPointer});
    return true;
}

bool PressCentre(const eng::GameObject& target) { return Press(target, CentreOf(target)); }

eng::GameObject* FindReachable(const char* name, const char* under) {
    for (eng::GameObject* object : eng::Scene::Current().FindAll(name, false)) {
        // The first character of `under` is read to see whether it is empty, so it must not be
        // null.
        if (*under && !HasAncestorNamed(*object, under)) continue;
        // When several objects share the name, a covered one is passed over and the next is tried.
        if (Reaches(*object, CentreOf(*object))) return object;
    }
    return nullptr;
}

}  // namespace KeyTap
