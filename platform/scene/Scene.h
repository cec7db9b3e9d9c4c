#pragma once
// The loaded scene: its root objects, the update order of components, and the queue of
// objects and components waiting to be destroyed at the end of the frame.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"

namespace eng {

class Component;
class GameObject;

class Scene {
public:
    static Scene& Current();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);

    // Every live object named `name`, active or not, in hierarchy order.
    std::vector<GameObject*> FindAll(std::string_view name, bool includeInactive = true) const;
    // Calls visit for every object, depth first in hierarchy (draw) order.
    template <class F>
    void ForEachObject(F&& visit, bool includeInactive = true) const;

    // The first live component of type T among loaded objects (active ones unless
    // includeInactive), in creation order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& handle : updateOrder_) {
            Component* c = handle.Get();
            if (!c) continue;
            T* t = dynamic_cast<T*>(c);
            if (t && IsFindable(c, includeInactive)) return t;
        }
        return nullptr;
    }

    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    // Frees everything queued (and whatever its OnDestroy hooks queue in turn).
    void FlushDestroyed();

    void RunUpdate();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // Destroys every root not marked persistent, at once (a scene change).
    void UnloadNonPersistent();
    // Destroys everything at once (shutdown, tests).
    void Clear();

private:
    friend class GameObject;
    void Register(Component* component);
    // A component's hooks came on: one registered since the running list was gathered
    // joins it at the next frame; any other has it gathered again.
    void NoteHooksOn(const Component* component);
    void UpdateOne(std::size_t index);
    void GatherRunning();
    static bool IsFindable(const Component* component, bool includeInactive);
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    template <class F>
    void ForEachComponent(F&& call);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Handle<Component>> updateOrder_;
    // The places in updateOrder_ of the components whose hooks were on when last
    // gathered: most components of a game sit in hidden screens, and looking at each of
    // them every frame costs more than the updates of the few that run.
    std::vector<std::size_t> running_;
    std::vector<std::size_t> arrived_;  // places of components that came on since
    std::size_t gatheredUpTo_ = 0;      // the running list covers the order up to here
    unsigned long long runningAt_ = ~0ull;
    unsigned long long orderChanges_ = 0;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
};

}  // namespace eng

#include "platform/scene/GameObject.h"

namespace eng {

namespace detail {
template <class F>
void VisitTree(GameObject* object, F& visit, bool includeInactive) {
    if (!includeInactive && !object->activeSelf()) return;
    visit(object);
    for (std::size_t i = 0; i < object->childCount(); ++i) VisitTree(object->child(i), visit, includeInactive);
}
}  // namespace detail

template <class F>
void Scene::ForEachObject(F&& visit, bool includeInactive) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) detail::VisitTree(roots_[i].get(), visit, includeInactive);
}

}  // namespace eng
