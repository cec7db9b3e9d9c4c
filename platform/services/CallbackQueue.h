#pragma once
// Timed callbacks on the frame clock: the simulated services hand their answers over
// through it so that they arrive inside an engine frame, never from within the call
// that asked. The owner advances it once per frame by the frame's (unscaled) time.
//
// A callback posted with delay d runs in the first Advance at which d seconds have
// passed since the clock reading it was posted at; whatever the delay, it never runs
// in the Advance it was posted from (a delay of 0 means "next frame"). Due callbacks run
// in order of due time, then of posting. A callback may post more. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class CallbackQueue {
public:
    void Post(double delaySeconds, std::function<void()> call);
    void Advance(double deltaSeconds);

    // Seconds advanced so far.
    double now() const { return now_; }
    std::size_t pending() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        double due;
        std::uint64_t order;
        std::function<void()> call;
    };
    // Index of the next entry due and posted before `limit`, or -1.
    int NextDue(std::uint64_t limit) const;

    std::vector<Entry> entries_;
    double now_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace eng
