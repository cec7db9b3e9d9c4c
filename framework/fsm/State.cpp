/*
 * Ties a state to its machine and name before OnInit runs.
 */
#include "framework/fsm/State.h"

#include <utility>

namespace Framework {

void State::Init(StateMachine* machine, std::string stateName) {
    stateMachine = machine;
    name = std::move(stateName);
    OnInit();
}

}  // namespace Framework
