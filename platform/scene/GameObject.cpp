/*
 * Keeps a tree of named objects in which each parent owns its children through unique_ptr while
 * parent_ is a plain back pointer. Objects are built detached; EnterScene registers the components
 * of a whole subtree with the Scene before it runs their first hooks. Later changes of activity go
 * through RefreshActivation, which compares the wanted state with awake_ and hookEnabled_ and
 * calls only the hooks that are due. Matrices are worked out on demand along the parent chain and
 * are not cached. Destruction is queued on the Scene, which later calls TearDownHooks and then
 * frees the object.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components, so that a component's destructor may still
    // look at its own object.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        parent->AdoptChild(std::move(object));
        // Adoption must come first, because the hooks run by EnterScene depend on the active state
        // found through parent_. Under a parent outside the scene no hooks run until that tree
        // itself enters.
        if (parent->inScene_) raw->EnterScene();
    } else {
        Scene::Current().AddRoot(std::move(object));
        raw->EnterScene();
    }
    return raw;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

std::string GameObject::Path() const {
    std::string path = name_;
    // Walks upwards and prepends, so the text grows as "Leaf", "Child/Leaf", "Root/Child/Leaf".
    for (const GameObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    MarkChanged();
    // Outside the scene only the flag is stored; EnterScene takes it into account later.
    if (inScene_) RefreshActivation();
}

// Repeating this call with nothing changed runs no hooks, since awake_ and hookEnabled_ record
// what has already been done. A component that is not wanted yet keeps its Awake for a later
// refresh.
void GameObject::RefreshActivation() {
    const bool active = activeInHierarchy();
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const bool want = active && c->enabled_ && !c->destroying_ && !destroying_;
        if (want && !c->awake_) {
            // Set before the call, so that a nested refresh started from Awake does not run Awake
            // a second time.
            c->awake_ = true;
            c->Awake();
            // Awake may have changed the list. If this slot no longer holds c, c may already be
            // freed and must not be touched.
            if (i >= components_.size() || components_[i].get() != c) continue;
        }
        // Asks for the active state again, because Awake may have switched off this object, a
        // parent or the component since `active` was read.
        const bool stillWant = active && activeInHierarchy() && c->enabled_ && !c->destroying_ && !destroying_;
        if (stillWant && !c->hookEnabled_) {
            c->hookEnabled_ = true;
            Scene::Current().NoteHooksOn(c);
            c->OnEnable();
        } else if (!stillWant && c->hookEnabled_) {
            // Cleared before OnDisable for the same reason as above: a nested refresh must find
            // the work already done.
            c->hookEnabled_ = false;
            c->StopAllRoutines();
            c->OnDisable();
        }
    }
    // A child whose own flag is off stays as it is.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i].get();
        if (child->activeSelf_) child->RefreshActivation();
    }
}

// The components of the subtree are registered parents first, which also fixes their update order.
// Registering runs no hooks, so the lists cannot change under these loops. Children take the quiet
// variant because the one RefreshActivation at the end already reaches them.
void GameObject::EnterScene() {
    inScene_ = true;
    for (auto& c : components_) Scene::Current().Register(c.get());
    for (auto& child : children_) child->EnterSceneQuietly();
    RefreshActivation();
}

void GameObject::EnterSceneQuietly() {
    inScene_ = true;
    for (auto& c : components_) Scene::Current().Register(c.get());
    for (auto& child : children_) child->EnterSceneQuietly();
}

// Takes ownership and returns null for null input. Outside the scene the component is only stored,
// and its registration and hooks wait for EnterScene.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    MarkChanged();
    if (inScene_) {
        Scene::Current().Register(raw);
        if (activeInHierarchy()) {
            raw->awake_ = true;
            raw->Awake();
            // Awake may have disabled or destroyed the component, deactivated the object, or
            // already turned the hooks on through a nested refresh, so each of these is tested
            // before OnEnable.
            if (raw->enabled_ && !raw->destroying_ && activeInHierarchy() && !raw->hookEnabled_) {
                raw->hookEnabled_ = true;
                Scene::Current().NoteHooksOn(raw);
                raw->OnEnable();
            }
        }
    }
    return raw;
}

// Hands ownership to the caller, so dropping the result frees the object. Null means it was not
// found in its owner's list. inScene_ and the component registrations are left alone, which lets
// SetParent move an object without repeating its first hooks.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!parent_) return Scene::Current().ReleaseRoot(this);
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    MarkChanged();
}

void GameObject::AdoptDetachedChild(std::unique_ptr<GameObject> child) {
    // Refuses null, a child that already has a parent and one already in the scene. A refused
    // child is freed when the parameter goes out of scope.
    if (!child || child->parent_ || child->inScene_) return;
    GameObject* raw = child.get();
    AdoptChild(std::move(child));
    if (inScene_) raw->EnterScene();
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    // Under the same parent only the order changes, whatever keepWorld says. A root moved to null
    // does not stop here: it is released and added again as the last root.
    if (newParent == parent_ && newParent) {
        SetAsLastSibling();
        return;
    }
    // A cycle would cut the subtree off from the scene, and upward walks such as Path would never
    // end.
    if (newParent && (newParent == this || newParent->IsDescendantOf(this))) {
        Log::Error("SetParent: cannot move " + Path() + " under its own descendant");
        return;
    }
    // Both values depend on parent_, so they are read before the object is detached.
    const Affine world = worldMatrix();
    const bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) {
        Log::Error("SetParent: " + name_ + " is not in a hierarchy");
        return;
    }
    if (newParent) {
        newParent->AdoptChild(std::move(self));
    } else {
        Scene::Current().AddRoot(std::move(self));
    }
    if (keepWorld) {
        // Solve local values so that the world transform stays: local = parent^-1 * world.
        const Affine parentWorld = parent_ ? parent_->worldMatrix() : Affine{};
        const Affine local = parentWorld.Inverse() * world;
        // The origin lies at anchor point plus localPosition_, so the subtraction leaves the
        // anchor point under the new parent. Example: an unrotated, unscaled parent at x = 30 with
        // its right edge at local x = 50, a child anchored to that edge and a world x of 100 give
        // local.tx = 70 and a local position of 70 - 50 = 20.
        const Vec2 anchorPoint = localMatrix().Apply({0, 0}) - localPosition_;
        localPosition_ = Vec2{local.tx, local.ty} - anchorPoint;
        localRotation_ = local.RotationDegrees();
        localScale_ = local.ScaleFactors();
        // A negative determinant means that the local transform mirrors; the flip is expressed on
        // the y axis.
        if (local.Determinant() < 0) localScale_.y = -localScale_.y;
    }
    MarkChanged();
    // A move that leaves the effective active state unchanged runs no enable or disable hooks.
    if (inScene_ && wasActive != activeInHierarchy()) RefreshActivation();
}

// Roots are looked up in the scene's list. The result is -1 for an object in neither list, such as
// a detached template.
int GameObject::siblingIndex() const {
    if (!parent_) {
        const auto& roots = Scene::Current().roots();
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (roots[i].get() == this) return static_cast<int>(i);
        }
        return -1;
    }
    for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int from = siblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == from) return;
    std::unique_ptr<GameObject> self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // The index is the final position, counted after the removal. Moving A to 2 in A B C D first
    // leaves B C D and then gives B C A D.
    siblings.insert(siblings.begin() + index, std::move(self));
    MarkChanged();
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* current = this;
    // For "a/b" the first pass finds child a and leaves "b", and the second looks for b under a. A
    // missing segment ends the walk with null, and an empty path returns this object.
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        current = current->FindChild(segment);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindDescendant(std::string_view name, bool includeInactive) const {
    for (const auto& child : children_) {
        // Skipping an inactive child skips its whole subtree too. The flag of the object the
        // search starts from is not checked.
        if (!includeInactive && !child->activeSelf_) continue;
        if (child->name_ == name) return child.get();
        if (GameObject* found = child->FindDescendant(name, includeInactive)) return found;
    }
    return nullptr;
}

// An object does not count as its own descendant, which is why SetParent tests that case
// separately.
bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

Vec2 GameObject::size() const {
    // Passes through a chain of stretched parents up to the first one with its own size. A
    // stretched root falls back to size_.
    if (stretch_ && parent_) return parent_->size();
    return size_;
}

Rect GameObject::localRect() const {
    const Vec2 s = size();
    // With size 100 x 100 and pivot 0.5, 0.5 this is x = -50, y = -50, w = 100, h = 100.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Affine GameObject::localMatrix() const {
    Vec2 anchorPoint{};
    if (parent_) {
        const Rect pr = parent_->localRect();
        // For a 200 x 100 parent with a centred pivot, pr starts at -100, -50, so anchor 1, 0.5
        // gives the point 100, 0 in the middle of the right edge.
        anchorPoint = {pr.x + anchor_.x * pr.w, pr.y + anchor_.y * pr.h};
    }
    if (stretch_) anchorPoint = {0, 0};  // a stretched child shares its parent's rectangle
    if (stretch_ && parent_) {
        // Align the stretched rectangle with the parent's, whatever the pivots.
        const Rect pr = parent_->localRect();
        const Vec2 s = size();
        // With the same parent and an own pivot of 0, 0 the origin lands at -100, -50, the corner
        // from which both rectangles then extend.
        anchorPoint = {pr.x + pivot_.x * s.x, pr.y + pivot_.y * s.y};
    }
    return Affine::TRS(anchorPoint + localPosition_, localRotation_, localScale_);
}

Affine GameObject::worldMatrix() const {
    const Affine local = localMatrix();
    // The parent stands on the left, so a point is first taken into parent space and then on to
    // the world. Each call walks the whole chain.
    return parent_ ? parent_->worldMatrix() * local : local;
}

Vec2 GameObject::position() const { return worldMatrix().Apply({0, 0}); }

void GameObject::SetPosition(Vec2 world) {
    const Vec2 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Isolates the anchor point as SetParent does, because localPosition_ is stored relative to
    // it.
    const Vec2 anchorPoint = localMatrix().Apply({0, 0}) - localPosition_;
    SetLocalPosition(inParent - anchorPoint);
}

float GameObject::rotation() const { return worldMatrix().RotationDegrees(); }

Vec2 GameObject::lossyScale() const { return worldMatrix().ScaleFactors(); }

// --- destruction and copies ----------------------------------------------------

void GameObject::TearDownHooks() {
    // Three full passes over the subtree. Marking comes first so that a refresh started by a hook
    // cannot enable anything here again, and the disable pass ends before the first OnDestroy
    // runs.
    MarkSubtreeDestroying();
    RunDisableHooks();
    RunDestroyHooks();
}

void GameObject::MarkSubtreeDestroying() {
    destroying_ = true;
    for (auto& child : children_) child->MarkSubtreeDestroying();
}

void GameObject::RunDisableHooks() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->hookEnabled_) continue;
        c->hookEnabled_ = false;
        c->StopAllRoutines();
        c->OnDisable();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunDisableHooks();
}

void GameObject::RunDestroyHooks() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->destroying_ = true;
        if (c->awake_) {
            c->awake_ = false;  // OnDestroy runs once
            c->OnDestroy();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
}

void Destroy(GameObject* object) {
    if (!object || object->isDestroying()) return;
    // A detached object belongs to the holder of its unique_ptr, so it must not enter the queue.
    if (!object->inScene()) {
        Log::Error("Destroy: " + object->name() + " is not in the scene; its owner frees it");
        return;
    }
    Scene::Current().QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component || component->isDestroying()) return;
    Scene::Current().QueueDestroy(component);
}

// The copy is detached while it is filled, so the setters and AddComponent run no hooks.
// Components and children already being destroyed are left out.
std::unique_ptr<GameObject> GameObject::CopyTree(const GameObject& original) {
    std::unique_ptr<GameObject> copy = GameObject::CreateDetached(original.name());
    copy->SetTag(original.tag());
    copy->SetActive(original.activeSelf());
    copy->SetLocalPosition(original.localPosition());
    copy->SetLocalScale(original.localScale());
    copy->SetLocalRotation(original.localRotation());
    copy->SetAnchor(original.anchor());
    copy->SetPivot(original.pivot());
    copy->SetSize(original.sizeSetting());
    copy->SetStretch(original.stretch());
    for (const auto& component : original.components()) {
        if (component->isDestroying()) continue;
        std::unique_ptr<Component> clone = component->Clone();
        if (!clone) {
            Log::Error(std::string("Instantiate: component ") + component->TypeName() + " of " + original.Path() +
                       " cannot be copied");
            continue;
        }
        copy->AddComponent(std::move(clone));
    }
    for (const auto& child : original.children()) {
        if (child->isDestroying()) continue;
        copy->AdoptChild(CopyTree(*child));
    }
    return copy;
}

std::unique_ptr<GameObject> InstantiateDetached(const GameObject& original) { return GameObject::CopyTree(original); }

GameObject* Instantiate(const GameObject& original, GameObject* parent, bool keepWorld) {
    const Affine originalWorld = original.worldMatrix();
    std::unique_ptr<GameObject> copy = GameObject::CopyTree(original);
    GameObject* raw = copy.get();
    if (parent) {
        parent->AdoptChild(std::move(copy));
    } else {
        Scene::Current().AddRoot(std::move(copy));
    }
    if (keepWorld) {
        const Affine parentWorld = raw->parent_ ? raw->parent_->worldMatrix() : Affine{};
        const Affine local = parentWorld.Inverse() * originalWorld;
        const Vec2 anchorPoint = raw->localMatrix().Apply({0, 0}) - raw->localPosition_;
        raw->localPosition_ = Vec2{local.tx, local.ty} - anchorPoint;
        raw->localRotation_ = local.RotationDegrees();
        raw->localScale_ = local.ScaleFactors();
    }
    // Entering comes last, so that Awake and OnEnable already see the final parent and placement.
    // Under a detached parent the copy stays without hooks.
    if (!parent || parent->inScene_) raw->EnterScene();
    return raw;
}

}  // namespace eng
