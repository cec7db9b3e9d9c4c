#pragma once
// The callbacks of a widget event (a button's click, a toggle's change, ...).
//
// Contract: Invoke calls the listeners registered when it began, in the order they were
// added; a listener may add or remove listeners (itself included) while it runs: one
// removed during the walk is not called, one added is called from the next Invoke on.
// An exception in a listener is logged and the others still run.
// A copy of a widget starts with no listeners: they were bound to the original.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Guard.h"

namespace eng {

template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) {}
    Listeners& operator=(const Listeners&) { return *this; }

    // Returns an id for Remove.
    int Add(Listener listener) {
        entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
        return lastId_;
    }
    bool Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() { entries_.clear(); }
    std::size_t count() const { return entries_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            if (!Contains(entry.id)) continue;
            GuardedCall("A widget listener", [&] { (*entry.call)(args...); });
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> call;
    };
    bool Contains(int id) const {
        for (const Entry& e : entries_) {
            if (e.id == id) return true;
        }
        return false;
    }
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace eng
