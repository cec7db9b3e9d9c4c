#pragma once
// The end of one asynchronous operation and the callbacks waiting for it. A callback
// added before the end runs once when it comes; one added after runs at once. Each runs
// guarded, so one that throws is logged and the others still run; the waiting list is
// taken out before any runs, so a callback may add more (they run at once) or start
// other operations.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Guard.h"

namespace eng {

template <class Subject>
class Completion {
public:
    using Callback = std::function<void(Subject&)>;

    // `what` names the callbacks in the log line of one that throws.
    explicit Completion(const char* what) : what_(what) {}

    bool done() const { return done_; }

    void Add(Subject& subject, Callback callback) {
        if (!callback) return;
        if (done_) {
            Run(subject, callback);
            return;
        }
        waiting_.push_back(std::move(callback));
    }

    void Complete(Subject& subject) {
        done_ = true;
        std::vector<Callback> callbacks;
        callbacks.swap(waiting_);
        for (auto& callback : callbacks) Run(subject, callback);
    }

private:
    void Run(Subject& subject, Callback& callback) const {
        GuardedCall(what_, [&] { callback(subject); });
    }

    const char* what_;
    bool done_ = false;
    std::vector<Callback> waiting_;
};

}  // namespace eng
