#include "framework/fsm/ISM.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

#include "platform/core/Log.h"

namespace Framework {

State* ISM::Get(const std::string& name) const {
    auto found = m_StateMap.find(name);
    return found == m_StateMap.end() ? nullptr : found->second.get();
}

void ISM::Remove(const std::string& name) {
    auto found = m_StateMap.find(name);
    if (found == m_StateMap.end()) {
        eng::Log::Error(fmt::format(fmt::runtime(LOG_STATE), name));
        return;
    }
    std::shared_ptr<State> removed = found->second;
    removed->OnDestroy();
    m_StateMap.erase(name);
    std::erase(m_StateList, removed);
}

void ISM::Clear() {
    m_StateMap.clear();
    const std::vector<std::shared_ptr<State>> states = std::exchange(m_StateList, {});
    for (const auto& s : states) s->OnDestroy();
}

// Walks a copy, so hooks may add and remove states; a state removed by an earlier hook
// of this update is skipped rather than updated after its teardown.
void ISM::OnUpdate() {
    if (!enabled) return;
    const std::vector<std::shared_ptr<State>> states = m_StateList;
    for (const auto& s : states) {
        if (std::find(m_StateList.begin(), m_StateList.end(), s) != m_StateList.end()) s->OnUpdate();
    }
}

}  // namespace Framework
