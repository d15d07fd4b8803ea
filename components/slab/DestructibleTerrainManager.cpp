#include "components/slab/DestructibleTerrainManager.h"

#include "components/slab/IDestructible.h"

#include <algorithm>

DestructibleTerrainManager& DestructibleTerrainManager::Instance() {
    static DestructibleTerrainManager manager;
    return manager;
}

void DestructibleTerrainManager::AddSubject(IDestructible& subject) {
    if (std::find(m_Subjects.begin(), m_Subjects.end(), &subject) == m_Subjects.end()) m_Subjects.push_back(&subject);
}

void DestructibleTerrainManager::RemoveSubject(IDestructible& subject) { std::erase(m_Subjects, &subject); }

void DestructibleTerrainManager::Clip(const IClip& clip, ClipType type) {
    // A cut may register or remove slabs (a slab destroyed by its own event): walk a copy and
    // skip those gone meanwhile.
    const std::vector<IDestructible*> subjects = m_Subjects;
    for (IDestructible* s : subjects)
        if (std::find(m_Subjects.begin(), m_Subjects.end(), s) != m_Subjects.end()) s->ExecuteClip(clip, type);
}
