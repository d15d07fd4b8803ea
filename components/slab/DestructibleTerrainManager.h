#pragma once

#include "components/slab/ClipType.h"

#include <vector>

class IClip;
class IDestructible;

/// The registered slabs, in order of registration; a clipper cuts them all. Main thread only.
class DestructibleTerrainManager {
public:
    /// The one manager, made on first use.
    static DestructibleTerrainManager& Instance();

    /// A slab registered twice is kept once.
    void AddSubject(IDestructible& subject);
    void RemoveSubject(IDestructible& subject);
    /// `ExecuteClip(clip, type)` on every registered slab, in list order.
    void Clip(const IClip& clip, ClipType type);
    const std::vector<IDestructible*>& Subjects() const { return m_Subjects; }

private:
    std::vector<IDestructible*> m_Subjects;
};
