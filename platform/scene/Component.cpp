/*
 * Ties a component to the engine's scheduler and to its owner's activation. Delayed calls and
 * routines are filed in the scheduler under the component's address, which is how they are
 * cancelled together.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace eng {

Component::~Component() {
    // Calls and routines still filed under this address would otherwise outlive the component they
    // act on.
    Scheduler& scheduler = Engine::Instance().scheduler();
    scheduler.CancelCalls(this);
    scheduler.StopRoutines(this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject::MarkChanged();
    // Without an owner in the scene only the flag changes, and no activation is refreshed.
    if (owner_ && owner_->inScene()) owner_->RefreshActivation();
}

bool Component::isActiveAndEnabled() const {
    // The destroying_ test makes this false for a component that is marked for destruction but not
    // yet freed.
    return enabled_ && !destroying_ && owner_ && owner_->inScene() && owner_->activeInHierarchy();
}

void Component::WakeWithin(float seconds) { Engine::Instance().scheduler().WakeWithin(seconds); }

int Component::Invoke(std::function<void()> call, float delaySeconds) {
    return Engine::Instance().scheduler().AddCall(this, std::move(call), delaySeconds, 0, false);
}

int Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds) {
    return Engine::Instance().scheduler().AddCall(this, std::move(call), delaySeconds, repeatSeconds, true);
}

void Component::CancelInvoke(int id) { Engine::Instance().scheduler().CancelCall(this, id); }
void Component::CancelInvoke() { Engine::Instance().scheduler().CancelCalls(this); }
bool Component::IsInvoking() const { return Engine::Instance().scheduler().HasCalls(this); }

int Component::StartRoutine(Routine routine) {
    return Engine::Instance().scheduler().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(int id) { Engine::Instance().scheduler().StopRoutine(this, id); }
void Component::StopAllRoutines() { Engine::Instance().scheduler().StopRoutines(this); }

}  // namespace eng
