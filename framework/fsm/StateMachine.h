#pragma once
// Common base of the two state machines. The owner calls `OnUpdate` once per frame and
// `OnDestroy` when it is done with the machine.
namespace Framework {

class StateMachine {
public:
    virtual ~StateMachine() = default;

    virtual void OnUpdate() {}
    virtual void OnDestroy() {}

    bool enabled = true;
};

}  // namespace Framework
