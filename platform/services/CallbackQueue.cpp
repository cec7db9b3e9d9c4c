#include "platform/services/CallbackQueue.h"

#include "platform/scene/Engine.h"

namespace eng {

namespace {
// Frame times are sums of 1/60 s; a small slack keeps "after 0.5 s" at frame 30.
constexpr double kSlack = 1e-6;
}  // namespace

void CallbackQueue::Post(double delaySeconds, std::function<void()> call) {
    if (delaySeconds < 0) delaySeconds = 0;
    entries_.push_back({now_ + delaySeconds, nextOrder_++, std::move(call)});
    Engine::Instance().scheduler().WakeWithin(delaySeconds);
}

int CallbackQueue::NextDue(std::uint64_t limit) const {
    int best = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.order >= limit || e.due > now_ + kSlack) continue;
        if (best < 0 || e.due < entries_[best].due ||
            (e.due == entries_[best].due && e.order < entries_[best].order)) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

void CallbackQueue::Advance(double deltaSeconds) {
    now_ += deltaSeconds;
    const std::uint64_t limit = nextOrder_;  // what is posted from now on waits a frame
    for (int index = NextDue(limit); index >= 0; index = NextDue(limit)) {
        std::function<void()> call = std::move(entries_[index].call);
        entries_.erase(entries_.begin() + index);
        if (call) call();
    }
    // The window's loop may sleep until the next answer is due, not past it.
    double earliest = -1;
    for (const Entry& e : entries_) {
        if (earliest < 0 || e.due < earliest) earliest = e.due;
    }
    if (earliest >= 0) Engine::Instance().scheduler().WakeWithin(earliest - now_);
}

}  // namespace eng
