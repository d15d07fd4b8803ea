#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/scene/SceneObjectInfo.h"

#include <cstdint>
#include <map>
#include <vector>

/// Base of generators that create, name and record scene objects from the pools. The
/// generation hooks do nothing here; the game has no concrete generator yet.
class SceneObjectCtrlBase : public Engine::Behaviour {
public:
    virtual void Init();
    virtual void GenerateObjects(float) {}
    virtual void GenerateObjectsOnTrace(int32_t, float) {}
    virtual Engine::SceneObject* GenerateObstacles(SceneObjectType) { return nullptr; }
    virtual Engine::SceneObject* GenerateObstaclesOnTrace(int32_t, SceneObjectType) { return nullptr; }
    virtual Engine::SceneObject* GenerateObstaclesOnTrace(int32_t, float, SceneObjectType) { return nullptr; }
    virtual void GenerateEndPoint() {}
    virtual void GenerateEndPoint(Engine::Vec3, Engine::Vec3) {}
    /// Destroys the recorded active objects at once and forgets every record.
    virtual void RecycleAllObjects();

    /// An object of `type` from the pool, named "{type}_{index}", scaled and recorded under
    /// the next per-level uid; null (reported) when the kind has no template.
    Engine::SceneObject* GenerateSceneObject(SceneObjectType type, Engine::Transform* parent, Engine::Vec3 pos,
                                             Engine::Vec3 scale);

    const std::map<uint32_t, SceneObjectInfo>& Objects() const { return m_Objects; }
    uint32_t LastUid() const { return m_LastUid; }
    int32_t ObjectIndex() const { return m_ObjectIndex; }

    static void Describe(Engine::TypeBuilder<SceneObjectCtrlBase>& b);

protected:
    std::map<uint32_t, SceneObjectInfo> m_Objects;
    std::map<int32_t, std::vector<Engine::Ref<Engine::Transform>>> m_TraceObjects;
    std::vector<Engine::Ref<Engine::Transform>> m_InRangeTransList;
    std::vector<Engine::Ref<Engine::Transform>> m_WaitingCreateUids;
    Engine::Vec3 m_EndPointDefaultScale = Engine::Vec3::One();
    float m_ObstacleDefaultPosY = 0.0f;
    float m_GrassInterval = 0.0f;
    float m_FixedObjInterval = 0.0f;
    float m_PosZ = 0.0f;
    float m_StopPosZ = 0.0f;
    bool m_IsDependOnTrace = false;
    bool m_NeedEndPoint = false;
    int32_t m_NoObstacleNum = 0;
    int32_t m_ObjectIndex = 0;
    float m_TraceLengthOffset = 0.0f;
    uint32_t m_LastUid = 0;
};
