#pragma once
// A callable with an identity, so that a handler made afresh for the same method of the
// same object compares equal to the one registered earlier and can cancel it.
//
// Identity is a key of two parts, the owner's address and a method id:
//   - `Delegate::Of(object, &Class::Method)`: the object's address (its most-derived
//     address for polymorphic classes, so a base pointer and a derived pointer to one
//     object agree) and the member-function pointer. Equal for equal (object, method).
//     Name the method through the same class on both sides: `&Base::OnShow` and
//     `&Derived::OnShow` are pointers of different types and never compare equal.
//   - `Delegate::Of(&FreeFunction)`: no owner; the function pointer.
//   - `Delegate::Bind(owner, "name", callable)`: for lambdas and other callables, an
//     explicit owner address and a name of the caller's choice. Equal for equal
//     (owner, name), whatever callable each carries; the caller keeps names unique per owner.
// Keys of different kinds never compare equal. What a delegate calls plays no part in
// equality. A default-made delegate is the missing handler: it is false when tested, and
// so is one made from a null object, a null method or an empty callable.
//
// A delegate does not keep its owner alive: whoever registers a method of an object
// cancels it before the object dies. When the owner is an engine object (a component),
// the delegate holds it through a weak handle and does nothing once it has died, so a
// forgotten Cancel costs a stale entry, never a call into freed memory.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/core/Handle.h"

namespace Framework {

class DelegateKey {
public:
    DelegateKey() = default;

    template <class Id>
    DelegateKey(const void* owner, Id id) : m_owner(owner), m_id(std::make_shared<const IdOf<Id>>(std::move(id))) {}

    bool operator==(const DelegateKey& other) const {
        if (m_owner != other.m_owner) return false;
        if (m_id == nullptr || other.m_id == nullptr) return m_id == other.m_id;
        return m_id->Equals(*other.m_id);
    }

private:
    struct IdBase {
        virtual ~IdBase() = default;
        virtual bool Equals(const IdBase& other) const = 0;
    };

    template <class Id>
    struct IdOf final : IdBase {
        explicit IdOf(Id value) : id(std::move(value)) {}
        bool Equals(const IdBase& other) const override {
            if (typeid(other) != typeid(IdOf)) return false;
            return static_cast<const IdOf&>(other).id == id;
        }
        Id id;
    };

    const void* m_owner = nullptr;
    std::shared_ptr<const IdBase> m_id;
};

template <class Signature>
class Delegate;

template <class... Args>
class Delegate<void(Args...)> {
public:
    using Function = std::function<void(Args...)>;

    Delegate() = default;

    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method> && std::invocable<Method, Owner*, Args...>
    static Delegate Of(Owner* owner, Method method) {
        if (owner == nullptr || method == nullptr) return {};
        if constexpr (std::is_base_of_v<eng::Object, Owner>) {
            eng::Handle<Owner> weak(owner);
            return Delegate(DelegateKey(OwnerAddress(owner), method), [weak, method](Args... args) {
                if (Owner* live = weak.Get()) (live->*method)(std::forward<Args>(args)...);
            });
        } else {
            return Delegate(DelegateKey(OwnerAddress(owner), method),
                            [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); });
        }
    }

    static Delegate Of(void (*function)(Args...)) {
        if (function == nullptr) return {};
        return Delegate(DelegateKey(nullptr, function), function);
    }

    static Delegate Bind(const void* owner, std::string name, Function function) {
        if (!function) return {};
        return Delegate(DelegateKey(owner, std::move(name)), std::move(function));
    }

    explicit operator bool() const { return static_cast<bool>(m_function); }
    bool operator==(const Delegate& other) const { return m_key == other.m_key; }

    void operator()(Args... args) const { m_function(std::forward<Args>(args)...); }

private:
    Delegate(DelegateKey key, Function function) : m_key(std::move(key)), m_function(std::move(function)) {}

    template <class Owner>
    static const void* OwnerAddress(Owner* owner) {
        if constexpr (std::is_polymorphic_v<Owner>) {
            return dynamic_cast<const void*>(owner);
        } else {
            return static_cast<const void*>(owner);
        }
    }

    DelegateKey m_key;
    Function m_function;
};

}  // namespace Framework
