#pragma once
// A scene object: name, tag, active flag, parent, ordered children, components and a
// 2D transform. Parents own their children; the scene owns its roots; an object made
// with CreateDetached (a template) belongs to whoever holds the unique_ptr and gets no
// hooks until it is instantiated into the scene.
//
// Transform: an object has a rectangle of `size` around its `pivot` (0..1 of the size;
// 0.5, 0.5 is the centre). Its origin sits at `anchor` (0..1 of the parent's rectangle)
// plus `localPosition`, then it is rotated by `localRotation` degrees and scaled by
// `localScale`. With the default anchor and pivot a child's local position is simply
// its offset from the parent's centre. A stretched object takes its parent's size.
//
// Destroy() is deferred: the object is freed at the end of the frame, and every Handle
// to it reads empty from then on.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class GameObject final : public Object {
public:
    // Makes an object in the scene under `parent` (a scene root when null).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Makes an object outside the scene (a template).
    static std::unique_ptr<GameObject> CreateDetached(std::string name);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // --- identity ---
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Name path from the scene root, "Root/Child/Leaf".
    std::string Path() const;

    // --- activation ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool inScene() const { return inScene_; }
    bool isDestroying() const { return destroying_; }
    // Survives scene changes (the scene keeps it when it loads another set of roots).
    bool persistent() const { return persistent_; }
    void SetPersistent(bool persistent) { persistent_ = persistent; }

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under `newParent` (a scene root when null), as its last child.
    // With keepWorld the world position, rotation and scale stay where they are.
    void SetParent(GameObject* newParent, bool keepWorld = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Makes a detached object (a template being built) the last child of this one.
    void AdoptDetachedChild(std::unique_ptr<GameObject> child);
    // First direct child with that name, or a descendant by a "a/b/c" path.
    GameObject* FindChild(std::string_view name) const;
    GameObject* FindPath(std::string_view path) const;
    // First descendant (any depth, depth first) with that name.
    GameObject* FindDescendant(std::string_view name, bool includeInactive = true) const;
    bool IsDescendantOf(const GameObject* ancestor) const;

    // --- transform ---
    Vec2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p) { localPosition_ = p; MarkChanged(); }
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) { localScale_ = s; MarkChanged(); }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; MarkChanged(); }
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 a) { anchor_ = a; MarkChanged(); }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; MarkChanged(); }
    bool stretch() const { return stretch_; }
    void SetStretch(bool s) { stretch_ = s; MarkChanged(); }
    // The size set on the object; size() is the effective one (the parent's when stretched).
    Vec2 sizeSetting() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; MarkChanged(); }
    Vec2 size() const;
    // The own rectangle in local space (pivot at the origin).
    Rect localRect() const;

    Affine localMatrix() const;  // parent space <- own space
    Affine worldMatrix() const;  // world <- own space
    Vec2 position() const;       // world position of the origin
    void SetPosition(Vec2 world);
    float rotation() const;      // world rotation, degrees
    Vec2 lossyScale() const;     // world scale
    Vec2 TransformPoint(Vec2 local) const { return worldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return worldMatrix().Inverse().Apply(world); }

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) found.push_back(t);
        }
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && inScene_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Moves on whenever the transform or activation of this object changes; the
    // renderer uses it to know whether anything needs drawing again.
    static unsigned long long changeCounter() { return changeCounter_; }
    static void MarkChanged() { ++changeCounter_; }

private:
    friend class Scene;
    friend class Component;
    friend GameObject* Instantiate(const GameObject&, GameObject*, bool);
    friend std::unique_ptr<GameObject> InstantiateDetached(const GameObject&);

    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeSelf_) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(found, includeInactive);
    }
    std::unique_ptr<GameObject> DetachFromParent();
    void AdoptChild(std::unique_ptr<GameObject> child);
    // Runs the enable/disable hooks of this subtree after an activation change.
    void RefreshActivation();
    // Registers the subtree's components with the scene and runs their first hooks.
    void EnterScene();
    void EnterSceneQuietly();
    // Disable hooks, then destroy hooks, over the whole subtree (parents first).
    void TearDownHooks();
    void MarkSubtreeDestroying();
    void RunDisableHooks();
    void RunDestroyHooks();
    static std::unique_ptr<GameObject> CopyTree(const GameObject& original);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool inScene_ = false;
    bool destroying_ = false;
    bool persistent_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec2 localPosition_{};
    Vec2 localScale_{1, 1};
    float localRotation_ = 0;
    Vec2 anchor_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 size_{100, 100};
    bool stretch_ = false;

    static inline unsigned long long changeCounter_ = 0;
};

// Deferred destruction: the object (with its subtree) or the component is freed at the
// end of the frame. Destroying twice is harmless.
void Destroy(GameObject* object);
void Destroy(Component* component);

// A copy of `original` and its subtree in the scene under `parent` (a root when null).
// Components that cannot be copied are left out with one error. With keepWorld the copy
// keeps the original's world placement; otherwise its local values are taken as they are.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr, bool keepWorld = false);
// A copy outside the scene (for templates made from templates).
std::unique_ptr<GameObject> InstantiateDetached(const GameObject& original);

}  // namespace eng
