/*
 * Runs a clipper's two steps: the outline is built at creation, and the first frame passes it to
 * the manager.
 */
#include "components/slab/ClipperBehaviour.h"

#include "components/slab/DestructibleTerrainManager.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void ClipperBehaviour::OnCreate() {
    try {
        Build();
    } catch (const Engine::Error& e) {
        Engine::Log::Errorf("clipper on '{}' cuts nothing: {}", Owner().Name(), e.what());
        // Emptied because OnFirstFrame takes an empty outline as nothing to cut.
        m_Vertices.clear();
        m_Mesh.reset();
    }
}

void ClipperBehaviour::OnFirstFrame() {
    if (!m_Vertices.empty()) DestructibleTerrainManager::Instance().Clip(*this, ClipType::Sub);
}
