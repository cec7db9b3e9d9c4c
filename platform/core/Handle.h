#pragma once
// Identity of everything that can die (scene objects and components) and the weak,
// generation-checked handle through which everything else refers to it.
//
// Contract: an Object registers itself in a slot when it is made and frees the slot
// when it is deleted; the slot's generation then moves on, so every Handle that named
// it reads empty from then on, even when the slot is reused. Main thread only.
#include <cstdint>

namespace eng {

class Object {
public:
    Object();
    // A copy is a new object with an identity of its own.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// The slot table behind handles.
class ObjectRegistry {
public:
    static Object* Lookup(std::uint32_t slot, std::uint32_t generation);
    static std::size_t LiveCount();

private:
    friend class Object;
    static void Acquire(Object* object, std::uint32_t& slot, std::uint32_t& generation);
    static void Release(std::uint32_t slot);
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) {  // NOLINT(google-explicit-constructor): a handle is made from a live pointer
        if (object) {
            slot_ = object->Slot();
            generation_ = object->Generation();
        }
    }

    // The object, or null once it has been destroyed.
    T* Get() const { return static_cast<T*>(ObjectRegistry::Lookup(slot_, generation_)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return slot_ == 0; }  // never pointed at anything
    void Reset() { slot_ = generation_ = 0; }

    bool operator==(const Handle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(const T* o) const { return Get() == o; }

    template <class U>
    Handle<U> Cast() const {
        Handle<U> h;
        h.slot_ = slot_;
        h.generation_ = generation_;
        return h;
    }

private:
    template <class U>
    friend class Handle;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace eng
