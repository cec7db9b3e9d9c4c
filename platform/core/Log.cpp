/*
 * Stores each line in a bounded ring, echoes it to standard error and passes it to the observers,
 * with one mutex guarding the state that threads share. Write stores and echoes under the lock but
 * calls copies of the observers after releasing it, so an observer may itself log, or add and
 * remove observers, without deadlock.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

namespace eng {
namespace {

constexpr std::size_t kRingSize = 2000;

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> ring;
    std::map<int, Log::Observer> observers;
    int nextObserverId = 1;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

// Set while this thread runs observers, so a line an observer writes is stored but not
// handed to observers again.
thread_local bool t_inObserver = false;

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::vector<Observer> observers;
    {
        std::lock_guard lock(state.mutex);
        state.ring.push_back({level, std::string(text)});
        // Each call adds one line, so dropping one keeps the ring at its limit.
        if (state.ring.size() > kRingSize) state.ring.pop_front();
        if (state.echo) {
            // The length is passed along because a string_view need not end in a zero.
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        }
        // A line written inside an observer leaves the copied list empty and returns below, before
        // ObserverScope. The inner call therefore cannot clear the flag while the outer one is
        // still running observers.
        if (!t_inObserver) {
            for (auto& [id, observer] : state.observers) observers.push_back(observer);
        }
    }
    if (observers.empty()) return;
    // Reset even when an observer throws, or this thread's lines would never reach an
    // observer again.
    struct ObserverScope {
        ObserverScope() { t_inObserver = true; }
        ~ObserverScope() { t_inObserver = false; }
    } scope;
    const std::string line(text);
    for (auto& observer : observers) observer(level, line);
}

std::vector<LogLine> Log::Recent(std::size_t count) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Asking for 50 lines when 3 are stored gives 3; without the limit the start would lie before
    // the ring's beginning.
    const std::size_t n = std::min(count, state.ring.size());
    return {state.ring.end() - static_cast<std::ptrdiff_t>(n), state.ring.end()};
}

void Log::ClearRecent() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.ring.clear();
}

void Log::SetEcho(bool echo) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

int Log::AddObserver(Observer observer) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up and are not handed out again on removal, so removing an old id twice cannot hit
    // a newer observer. The map is ordered by id, so observers run in the order they were added.
    const int id = state.nextObserverId++;
    state.observers[id] = std::move(observer);
    return id;
}

void Log::RemoveObserver(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.observers.erase(id);
}

}  // namespace eng
