#pragma once
// A machine with one current state at a time, changed on request when the current state
// allows it.
//
// States are shared: the machine's map, the current state and the last state each keep
// theirs alive, so removing the current state from the map leaves it current (and still
// updated) until the next `Enter`. `Clear` and `Remove` call OnDestroy but leave the
// current and last state as they are. Main thread only; hooks may call back into the
// machine.
#include <concepts>
#include <map>
#include <memory>
#include <string>

#include "framework/fsm/State.h"
#include "framework/fsm/StateMachine.h"

namespace Framework {

class FSM : public StateMachine {
public:
    // The state called `name`: the one already there, or a new S, initialised with this
    // machine and `name`. A new state does not become current.
    template <class S>
        requires std::derived_from<S, State> && std::default_initializable<S>
    State* Add(const std::string& name) {
        if (State* existing = Get(name)) return existing;
        auto made = std::make_shared<S>();
        m_StateMap[name] = made;
        made->Init(this, name);
        return made.get();
    }

    State* Get(const std::string& name) const;

    // Makes `name` current without asking or leaving the current state; the last state
    // is forgotten. An unknown name logs LOG_GET.
    void Init(const std::string& name);

    // Leaves the current state for `name` if it is known and the current state's
    // OnCondition agrees. An unknown name returns false without a log line.
    bool Enter(const std::string& name);

    void Remove(const std::string& name);
    void Clear();

    void OnUpdate() override;
    void OnDestroy() override { Clear(); }

    State* GetState() const { return state.get(); }
    State* GetLastState() const { return lastState.get(); }

    static constexpr const char* LOG_GET = "Can't find out state:{0}.";

private:
    std::shared_ptr<State> state;
    std::shared_ptr<State> lastState;
    std::map<std::string, std::shared_ptr<State>> m_StateMap;
};

}  // namespace Framework
