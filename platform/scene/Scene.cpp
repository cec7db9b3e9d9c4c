/*
 * Holds the root objects, the update order of registered components and the queues of things to
 * destroy. RunUpdate walks running_, a list of indices into updateOrder_ for components whose
 * hooks are on, so that idle ones cost nothing. orderChanges_ tells whether that list is out of
 * date, while late additions collect in arrived_ and are merged in cheaply. Destruction marks
 * first and frees in FlushDestroyed, which also closes the gaps in the order and renumbers it.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace eng {

Scene& Scene::Current() {
    static Scene scene;
    return scene;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    // DetachFromParent takes a null parent_ to mean a root, so the pointer must match the list.
    // Registration and hooks are left to EnterScene.
    raw->parent_ = nullptr;
    roots_.push_back(std::move(object));
    GameObject::MarkChanged();
    return raw;
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [object](const auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> released = std::move(*it);
    roots_.erase(it);
    GameObject::MarkChanged();
    return released;
}

std::vector<GameObject*> Scene::FindAll(std::string_view name, bool includeInactive) const {
    std::vector<GameObject*> found;
    ForEachObject([&](GameObject* o) {
        if (o->name() == name && !o->isDestroying()) found.push_back(o);
    }, includeInactive);
    return found;
}

bool Scene::IsFindable(const Component* component, bool includeInactive) {
    if (component->isDestroying() || !component->gameObject()) return false;
    if (component->gameObject()->isDestroying()) return false;
    return includeInactive || component->gameObject()->activeInHierarchy();
}

void Scene::QueueDestroy(GameObject* object) {
    // The mark takes effect at once, so a second Destroy returns early, while the memory stays
    // valid until the flush.
    object->destroying_ = true;
    destroyObjects_.emplace_back(object);
}

void Scene::QueueDestroy(Component* component) {
    component->destroying_ = true;
    destroyComponents_.emplace_back(component);
}

void Scene::FlushDestroyed() {
    // OnDestroy hooks may destroy more; keep going until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queue is swapped out because hooks may append to it during the loop; those entries
        // wait for the next pass.
        std::vector<Handle<Component>> components;
        components.swap(destroyComponents_);
        for (auto& handle : components) {
            if (Component* c = handle.Get()) DestroyNow(c);
        }
        std::vector<Handle<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (auto& handle : objects) {
            // A handle reads empty if an earlier entry already freed the object, for instance
            // together with its parent.
            if (GameObject* o = handle.Get()) DestroyNow(o);
        }
    }
    const auto gone = std::remove_if(updateOrder_.begin(), updateOrder_.end(),
                                     [](const Handle<Component>& h) { return !h.Get(); });
    if (gone == updateOrder_.end()) return;
    updateOrder_.erase(gone, updateOrder_.end());
    // Indices move when gaps close: if entry 1 of 0, 1, 2 is gone, the last component changes from
    // 2 to 1. The indices in running_ are then stale, so the counter must move to force a new
    // gathering.
    for (std::size_t i = 0; i < updateOrder_.size(); ++i) updateOrder_[i].Get()->updateIndex_ = i;
    ++orderChanges_;
}

void Scene::Register(Component* component) {
    component->updateIndex_ = updateOrder_.size();
    updateOrder_.emplace_back(component);
}

void Scene::NoteHooksOn(const Component* component) {
    // A component registered after the last gathering can simply be appended. An older one may
    // belong in the middle of running_, so the list has to be gathered again. The last test makes
    // sure that the stored index really refers to this component.
    if (component->updateIndex_ >= gatheredUpTo_ && component->updateIndex_ < updateOrder_.size() &&
        updateOrder_[component->updateIndex_] == component) {
        arrived_.push_back(component->updateIndex_);
    } else {
        ++orderChanges_;
    }
}

void Scene::DestroyNow(Component* component) {
    GameObject* owner = component->owner_;
    component->destroying_ = true;
    if (component->hookEnabled_) {
        component->hookEnabled_ = false;
        component->StopAllRoutines();
        component->OnDisable();
    }
    if (component->awake_) component->OnDestroy();
    auto& list = owner->components_;
    // Searched only after the hooks, since they may have changed the list. The erase frees the
    // component.
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
    if (it != list.end()) list.erase(it);
    GameObject::MarkChanged();
}

void Scene::DestroyNow(GameObject* object) {
    // The hooks run while the object still hangs in the tree, so they can reach its parent and
    // path.
    object->TearDownHooks();
    std::unique_ptr<GameObject> owned = object->DetachFromParent();
    owned.reset();
    GameObject::MarkChanged();
}

// The components present when the frame began, in order: those whose hooks are on
// start (once) and update. Only the running list is walked; when hooks come on during
// the walk, the rest of the order is walked whole, so a component enabled by an earlier
// one's update still updates in this frame.
void Scene::RunUpdate() {
    const std::size_t count = updateOrder_.size();
    if (runningAt_ != orderChanges_) {
        GatherRunning();
    } else if (!arrived_.empty()) {
        // All of them came after the gathered part, so the list stays in order.
        std::sort(arrived_.begin(), arrived_.end());
        // Hooks that went off and on again before the merge leave the same index twice, hence the
        // unique after the sort.
        running_.insert(running_.end(), arrived_.begin(), std::unique(arrived_.begin(), arrived_.end()));
        arrived_.clear();
    }
    // Components registered during the walk get an index of at least count, so they go to arrived_
    // and first update in the next frame.
    gatheredUpTo_ = count;
    for (std::size_t k = 0; k < running_.size(); ++k) {
        const std::size_t index = running_[k];
        if (index >= count) break;
        UpdateOne(index);
        if (runningAt_ != orderChanges_) {
            // With running_ = 0, 3 and count = 5, if entry 0 enables entry 1, the walk goes on
            // through 1, 2, 3 and 4. Nothing updates twice, and runningAt_ stays behind so that
            // the next frame gathers anew.
            for (std::size_t i = index + 1; i < count; ++i) UpdateOne(i);
            return;
        }
    }
}

void Scene::UpdateOne(std::size_t index) {
    if (index >= updateOrder_.size()) return;
    Component* c = updateOrder_[index].Get();
    // Hooks going off do not move the counter, so running_ may still name such components; they
    // are passed over here.
    if (!c || !c->hookEnabled_ || c->destroying_) return;
    if (!c->started_) {
        c->started_ = true;
        GuardedCall("Start", [c] { c->Start(); });
        // Start may have disabled or destroyed the component, and then Update must not follow.
        if (!c->hookEnabled_ || c->destroying_) return;
    }
    GuardedCall("Update", [c] { c->Update(); });
}

void Scene::GatherRunning() {
    running_.clear();
    arrived_.clear();
    for (std::size_t i = 0; i < updateOrder_.size(); ++i) {
        const Component* c = updateOrder_[i].Get();
        if (c && c->hookEnabled_ && !c->destroying_) running_.push_back(i);
    }
    runningAt_ = orderChanges_;
}

template <class F>
void Scene::ForEachComponent(F&& call) {
    // A snapshot of handles: hooks may add or destroy components while we go.
    const std::vector<Handle<Component>> snapshot = updateOrder_;
    for (const auto& handle : snapshot) {
        Component* c = handle.Get();
        // Tests awake_ rather than hookEnabled_, so a disabled component that has been awake is
        // called too.
        if (c && c->awake_ && !c->destroying_) call(c);
    }
}

void Scene::BroadcastPause(bool paused) {
    ForEachComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Scene::BroadcastFocus(bool focused) {
    ForEachComponent([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Scene::BroadcastQuit() {
    ForEachComponent([](Component* c) { c->OnApplicationQuit(); });
}

void Scene::UnloadNonPersistent() {
    // DestroyNow erases from roots_, so the roots are collected as handles first. One freed
    // meanwhile by another's hook reads empty.
    std::vector<Handle<GameObject>> doomed;
    for (const auto& root : roots_) {
        if (!root->persistent()) doomed.emplace_back(root.get());
    }
    for (auto& handle : doomed) {
        if (GameObject* o = handle.Get()) DestroyNow(o);
    }
    FlushDestroyed();
}

void Scene::Clear() {
    FlushDestroyed();
    // Tests the list again each time, because hooks may add roots while others are destroyed.
    while (!roots_.empty()) {
        DestroyNow(roots_.back().get());
        FlushDestroyed();
    }
    updateOrder_.clear();
    ++orderChanges_;
}

}  // namespace eng
