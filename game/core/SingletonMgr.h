#pragma once

#include "game/core/Singleton.h"

#include <vector>

/// The services that asked to be reset together, in registration order.
class SingletonMgr : public Singleton<SingletonMgr> {
public:
    /// Appends `singleton`; no duplicate check. It must be a game singleton (it outlives the list).
    void StoreSingleton(SingletonBase& singleton);
    /// Calls Reset() on every stored singleton in registration order.
    void ResetSingletons();

private:
    std::vector<SingletonBase*> m_Singletons;
};
