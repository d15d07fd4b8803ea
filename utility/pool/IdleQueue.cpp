/*
 * Keeps the queue as a vector with a head index: slots before m_Head are spent, those from it on
 * are waiting. Taking an instance empties its slot and moves the head, and Compact later reclaims
 * the spent front.
 */
#include "utility/pool/IdleQueue.h"

#include <algorithm>

namespace Orlo::Pool {

Engine::SceneObject* IdleQueue::PopFront() {
    while (m_Head < m_Items.size()) {
        Engine::SceneObject* o = m_Items[m_Head].Get();
        // Emptied at once, because the slot itself stays in the vector until the next compaction.
        m_Items[m_Head++].Reset();
        if (o) {
            Compact();
            return o;
        }
    }
    Clear();
    return nullptr;
}

std::size_t IdleQueue::LiveCount() const {
    std::size_t n = 0;
    for (std::size_t i = m_Head; i < m_Items.size(); ++i)
        if (m_Items[i]) ++n;
    return n;
}

bool IdleQueue::Contains(const Engine::SceneObject& instance) const {
    const Engine::ObjectHandle h = instance.Handle();
    for (std::size_t i = m_Head; i < m_Items.size(); ++i)
        if (m_Items[i].Handle() == h) return true;
    return false;
}

void IdleQueue::DropDead() {
    auto dead = [](const Engine::Ref<Engine::SceneObject>& r) { return !r; };
    // Spent slots also test as dead, but m_Head counts them. Filtering from the vector's start
    // would leave the head pointing past waiting entries.
    m_Items.erase(std::remove_if(m_Items.begin() + static_cast<std::ptrdiff_t>(m_Head), m_Items.end(), dead),
                  m_Items.end());
    Compact();
}

void IdleQueue::Compact() {
    // Once the taken front outweighs what is left, move the rest down; the capacity stays.
    if (m_Head == m_Items.size()) {
        Clear();
    } else if (m_Head > 16 && m_Head * 2 > m_Items.size()) {
        // With 40 entries, a head of 20 moves nothing, as 40 is not above 40; at 21 the remaining
        // 19 go down to the start.
        m_Items.erase(m_Items.begin(), m_Items.begin() + static_cast<std::ptrdiff_t>(m_Head));
        m_Head = 0;
    }
}

}  // namespace Orlo::Pool
