#include "game/core/SingletonMgr.h"

void SingletonMgr::StoreSingleton(SingletonBase& singleton) { m_Singletons.push_back(&singleton); }

void SingletonMgr::ResetSingletons() {
    // By index: a Reset that registers another service must not invalidate the walk.
    for (std::size_t i = 0; i < m_Singletons.size(); ++i) m_Singletons[i]->Reset();
}
