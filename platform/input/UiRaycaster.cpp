/*
 * Walks the scene's object trees from front to back and returns the first object with a graphic
 * that takes the point. Raycast converts the point once and starts HitInTree at the last root;
 * HitInTree passes the canvas-group blocking state down and tries children before their parent.
 */
#include "platform/input/UiRaycaster.h"

#include "platform/render/CanvasGroup.h"
#include "platform/render/Graphic.h"
#include "platform/render/Mask.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace eng {
namespace {

// One point in two spaces: mask rectangles are tested with the screen point, graphics with the
// world point.
struct Probe {
    Vec2 screen;
    Vec2 world;
};

// Whether this object's graphics are shut out, given whether its parent's were.
bool Blocked(const GameObject& object, bool parentBlocked) {
    const CanvasGroup* group = object.GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) return parentBlocked;
    // Blocking from above is dropped here, so a subtree can take hits again inside a blocked one.
    if (group->ignoreParentGroups()) return !group->blocksRaycasts();
    return parentBlocked || !group->blocksRaycasts();
}

bool OwnGraphicHit(const GameObject& object, Vec2 world) {
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->enabled() && graphic->raycastTarget() && graphic->HitTest(world)) return true;
    }
    return false;
}

GameObject* HitInTree(GameObject* object, const Probe& probe, bool parentBlocked) {
    if (!object->activeSelf() || object->isDestroying()) return nullptr;
    if (const Mask* mask = Mask::ClippingOn(*object); mask && !mask->ClipRect().Contains(probe.screen)) {
        return nullptr;
    }
    // Blocking doesn't end the descent as an inactive object or a mask miss does, because a group
    // further down may lift it.
    const bool blocked = Blocked(*object, parentBlocked);
    for (std::size_t i = object->childCount(); i-- > 0;) {
        if (GameObject* hit = HitInTree(object->child(i), probe, blocked)) return hit;
    }
    if (!blocked && OwnGraphicHit(*object, probe.world)) return object;
    return nullptr;
}

}  // namespace

GameObject* UiRaycaster::Raycast(Vec2 screen) {
    const Probe probe{screen, Canvas::ScreenToWorld(screen)};
    const auto& roots = Scene::Current().roots();
    for (std::size_t i = roots.size(); i-- > 0;) {
        if (GameObject* hit = HitInTree(roots[i].get(), probe, false)) return hit;
    }
    return nullptr;
}

}  // namespace eng
