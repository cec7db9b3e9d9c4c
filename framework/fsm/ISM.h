#pragma once
// A machine that runs all of its states side by side, in the order they were added.
// A state is entered as soon as it is added and never exited. Main thread only; hooks
// may call back into the machine: a state added during an update is first updated by
// the next one, and a state removed during an update is not updated again.
#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/fsm/State.h"
#include "framework/fsm/StateMachine.h"

namespace Framework {

class ISM : public StateMachine {
public:
    // The state called `name`: the one already there, or a new S that is stored,
    // initialised with this machine and `name`, and entered.
    template <class S>
        requires std::derived_from<S, State> && std::default_initializable<S>
    State* Add(const std::string& name) {
        if (State* existing = Get(name)) return existing;
        auto made = std::make_shared<S>();
        m_StateMap[name] = made;
        m_StateList.push_back(made);
        made->Init(this, name);
        made->OnEnter();
        return made.get();
    }

    State* Get(const std::string& name) const;

    // An unknown name logs LOG_STATE.
    void Remove(const std::string& name);
    void Clear();

    void OnUpdate() override;
    void OnDestroy() override { Clear(); }

    static constexpr const char* LOG_STATE = "Can't find out state:{0}.";

private:
    std::map<std::string, std::shared_ptr<State>> m_StateMap;
    std::vector<std::shared_ptr<State>> m_StateList;
};

}  // namespace Framework
