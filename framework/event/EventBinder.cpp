#include "framework/event/EventBinder.h"

namespace Vesk::Event {

void EventBinder::OnEnable() {
    for (auto& b : m_Binds) b->SetActive(true);
}

void EventBinder::OnDisable() {
    for (auto& b : m_Binds) b->SetActive(false);
}

void EventBinder::OnFrame() {
    // By index: a callback may bind more values.
    for (std::size_t i = 0; i < m_Binds.size(); ++i) m_Binds[i]->Check(false);
}

}  // namespace Vesk::Event
