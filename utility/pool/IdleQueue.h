#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cstddef>
#include <vector>

namespace Orlo::Pool {

/// The idle instances of one template, oldest returned first. Taking from the front moves
/// a head index instead of shifting the rest, and the storage is compacted in place, so a
/// warm pool hands out and takes back instances without allocating.
class IdleQueue {
public:
    bool Empty() const { return Size() == 0; }
    /// Entries, a destroyed instance's included until DropDead.
    std::size_t Size() const { return m_Items.size() - m_Head; }
    /// Entries whose instance is still alive.
    std::size_t LiveCount() const;
    void PushBack(Engine::SceneObject& instance) { m_Items.emplace_back(&instance); }
    /// The oldest idle instance still alive, taken out of the queue; null when none is left.
    Engine::SceneObject* PopFront();
    bool Contains(const Engine::SceneObject& instance) const;
    /// Drops entries whose instance was destroyed from outside the pool.
    void DropDead();
    /// Every live idle instance, oldest first.
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (std::size_t i = m_Head; i < m_Items.size(); ++i)
            if (Engine::SceneObject* o = m_Items[i].Get()) fn(*o);
    }
    void Clear() {
        m_Items.clear();
        m_Head = 0;
    }

private:
    void Compact();

    std::vector<Engine::Ref<Engine::SceneObject>> m_Items;
    std::size_t m_Head = 0;
};

}  // namespace Orlo::Pool
