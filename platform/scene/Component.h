#pragma once
// A behaviour attached to a scene object. The engine calls its hooks:
//   Awake        once, when the component first exists in an active object of the scene
//   OnEnable     each time it becomes enabled and active in the hierarchy
//   Start        once, before its first Update
//   Update       every frame while enabled and active
//   OnDisable    each time it stops being enabled and active (also before destruction)
//   OnDestroy    once, when it is freed at the end of the frame it was destroyed in
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit   application events
// A component is owned by its object; refer to it from elsewhere through Handle<T>.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Handle.h"

namespace eng {

class FieldReader;
class GameObject;
class Routine;

class Component : public Object {
public:
    Component() = default;
    // Copies carry the settings of a component, never its owner or lifecycle state.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isAwake() const { return awake_; }
    bool isDestroying() const { return destroying_; }

    // What the renderer found this component to be, kept by it so that it looks at the
    // type once rather than every frame (0 before it looked).
    std::uint8_t renderKinds() const { return renderKinds_; }
    void KeepRenderKinds(std::uint8_t kinds) const { renderKinds_ = kinds; }

    // The registered type name (layouts and the driver use it); empty when unregistered.
    virtual const char* TypeName() const { return ""; }
    // A copy for Instantiate; null when the component cannot be copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Takes this component's settings from a layout file (see ComponentRegistry).
    virtual void ReadFields(FieldReader& /*fields*/) {}

    // Delayed calls. They stop when the component is destroyed.
    int Invoke(std::function<void()> call, float delaySeconds);
    int InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds);
    void CancelInvoke(int id);
    void CancelInvoke();
    bool IsInvoking() const;
    // Asks the loop for a frame within `seconds` of real time, for an Update that
    // counts time; holds for this frame only (see Scheduler::WakeWithin).
    void WakeWithin(float seconds);

    // Routines (C++20 coroutines returning eng::Routine). They stop when the component
    // is disabled or destroyed.
    int StartRoutine(Routine routine);
    void StopRoutine(int id);
    void StopAllRoutines();

    // Hooks, public so that the engine's modules can call them; game code never does.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool hookEnabled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    std::size_t updateIndex_ = 0;  // its place in the scene's update order
    mutable std::uint8_t renderKinds_ = 0;
};

// CRTP base that gives a component a copy for Instantiate and its type name.
//   class Image : public ComponentOf<Image> { ... static constexpr const char* kTypeName = "Image"; };
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    const char* TypeName() const override { return Derived::kTypeName; }
    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        } else {
            return nullptr;
        }
    }
};

}  // namespace eng
