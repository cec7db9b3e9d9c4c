#pragma once
// A named state of a state machine. Subclasses override the hooks they need; every hook
// does nothing by default. States are made by their machine (`FSM::Add<MyState>(name)`,
// `ISM::Add<MyState>(name)`) through a public parameterless constructor.
//
// Hooks and when they run:
//   OnInit       once, when the state is added to a machine
//   OnEnter      when it becomes current (FSM), or right after OnInit (ISM)
//   OnExit       when an FSM leaves it
//   OnUpdate     each machine update while current (FSM), or always (ISM)
//   OnDestroy    when it is removed from its machine or the machine is cleared
//   OnCondition  asked by FSM::Enter whether this state may be left for `nextState`;
//                by default yes, except for a state of this state's own name
#include <string>

namespace Framework {

class StateMachine;

class State {
public:
    virtual ~State() = default;

    // Sets the owning machine and the name, then runs OnInit.
    void Init(StateMachine* machine, std::string stateName);

    StateMachine* GetStateMachine() const { return stateMachine; }
    const std::string& GetName() const { return name; }

    virtual void OnInit() {}
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}
    virtual void OnDestroy() {}
    virtual bool OnCondition(const std::string& nextState) { return nextState != name; }

private:
    StateMachine* stateMachine = nullptr;
    std::string name;
};

}  // namespace Framework
