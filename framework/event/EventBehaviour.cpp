/*
 * Passes the behaviour to EventRegister when it is enabled and withdraws it when it is disabled.
 */
#include "framework/event/EventBehaviour.h"

#include "framework/event/EventRegister.h"

namespace Vesk::Event {

void EventBehaviour::OnEnable() { EventRegister::Register(this, nullptr); }

void EventBehaviour::OnDisable() { EventRegister::DeRegister(this, nullptr); }

}  // namespace Vesk::Event
