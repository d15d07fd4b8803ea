#include "components/slab/ClipperBehaviour.h"

#include "components/slab/DestructibleTerrainManager.h"

void ClipperBehaviour::OnFirstFrame() { DestructibleTerrainManager::Instance().Clip(*this, ClipType::Sub); }
