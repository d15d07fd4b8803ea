/*
 * Looks up a family's dispatcher and fills the empty map slot on first use.
 */
#include "framework/event/EventManager.h"

namespace Vesk::Event {

EventDispatcher& EventManager::GetDispatcher(std::type_index family) {
    std::unique_ptr<EventDispatcher>& slot = m_Dispatchers[family];
    if (!slot) slot = std::make_unique<EventDispatcher>();
    return *slot;
}

}  // namespace Vesk::Event
