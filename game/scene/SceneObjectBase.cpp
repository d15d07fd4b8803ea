/*
 * Ties a scene object to its type's config entry and to the pool. Init sets both the type and the
 * entry, which the size and score getters and Recycle rely on.
 */
#include "game/scene/SceneObjectBase.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/GameMain.h"
#include "game/scene/SceneObjectsPool.h"

void SceneObjectBase::Describe(Engine::TypeBuilder<SceneObjectBase>& b) {
    b.Base<Engine::Behaviour>().Field("m_Type", &SceneObjectBase::m_Type);
}

void SceneObjectBase::Init(SceneObjectType type) {
    m_Type = type;
    const auto* cfg = GameMain::Instance().StaticData().SceneObjectCfg();
    // Stays null without a config; length and score then read as 0.
    m_Entity = cfg ? cfg->GetEntityByType(type) : nullptr;
}

float SceneObjectBase::GetLength() const { return m_Entity ? m_Entity->Width : 0.0f; }

float SceneObjectBase::GetHalfLength() const { return GetLength() * 0.5f; }

int32_t SceneObjectBase::GetScore() const { return m_Entity ? m_Entity->Score : 0; }

// The type tells the pool what kind of object comes back; without a pool nothing happens.
void SceneObjectBase::Recycle() {
    if (SceneObjectsPool* pool = SceneObjectsPool::Instance()) pool->RecycleObjects(m_Type, &Owner());
}
