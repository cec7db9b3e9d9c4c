/*
 * Runs one current state out of a map of shared states keyed by name. Enter asks the current
 * state, runs its OnExit, swaps the pointers and then runs OnEnter on the new one; Init skips both
 * the question and the exit. OnUpdate reaches the current state alone.
 */
#include "framework/fsm/FSM.h"

#include <fmt/format.h>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace Framework {

State* FSM::Get(const std::string& name) const {
    auto found = m_StateMap.find(name);
    return found == m_StateMap.end() ? nullptr : found->second.get();
}

void FSM::Init(const std::string& name) {
    auto found = m_StateMap.find(name);
    if (found == m_StateMap.end()) {
        eng::Log::Error(fmt::format(fmt::runtime(LOG_GET), name));
        return;
    }
    lastState = nullptr;
    state = found->second;
    state->OnEnter();
}

bool FSM::Enter(const std::string& name) {
    auto found = m_StateMap.find(name);
    if (found == m_StateMap.end()) return false;
    // Holds its own reference, because OnExit may remove this state from the map.
    std::shared_ptr<State> next = found->second;
    if (state) {
        if (!state->OnCondition(name)) return false;
        state->OnExit();
    }
    // The swap comes before OnEnter, so a hook that calls GetState or Enter already sees the new
    // state as current.
    lastState = std::exchange(state, std::move(next));
    state->OnEnter();
    return true;
}

void FSM::Remove(const std::string& name) {
    auto found = m_StateMap.find(name);
    if (found == m_StateMap.end()) {
        eng::Log::Error(fmt::format(fmt::runtime(LOG_GET), name));
        return;
    }
    std::shared_ptr<State> removed = found->second;
    removed->OnDestroy();
    // Erased by name because OnDestroy may have changed the map and invalidated the iterator.
    m_StateMap.erase(name);
}

// The hooks run over a copy, so a hook that adds or removes states cannot upset the walk.
void FSM::Clear() {
    std::vector<std::shared_ptr<State>> states;
    for (auto& [name, s] : m_StateMap) states.push_back(s);
    for (auto& s : states) s->OnDestroy();
    m_StateMap.clear();
}

void FSM::OnUpdate() {
    if (!enabled || !state) return;
    std::shared_ptr<State> current = state;  // stays alive even if its hook removes it
    current->OnUpdate();
}

}  // namespace Framework
