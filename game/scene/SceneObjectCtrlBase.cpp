/*
 * Creates scene objects through the pool and keeps a record of each under its uid.
 * GenerateSceneObject asks SceneObjectsPool for an instance, then names, scales and records it;
 * RecycleAllObjects walks those records to destroy what is still active. Describe exposes the
 * tuning fields by name and leaves the run-time state out.
 */
#include "game/scene/SceneObjectCtrlBase.h"

#include "engine/core/TypeBuilder.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameDebug.h"
#include "game/scene/SceneObjectTypeName.h"
#include "game/scene/SceneObjectsPool.h"

void SceneObjectCtrlBase::Describe(Engine::TypeBuilder<SceneObjectCtrlBase>& b) {
    b.Base<Engine::Behaviour>()
        .Field("m_EndPointDefaultScale", &SceneObjectCtrlBase::m_EndPointDefaultScale)
        .Field("m_ObstacleDefaultPosY", &SceneObjectCtrlBase::m_ObstacleDefaultPosY)
        .Field("m_GrassInterval", &SceneObjectCtrlBase::m_GrassInterval)
        .Field("m_FixedObjInterval", &SceneObjectCtrlBase::m_FixedObjInterval)
        .Field("m_StopPosZ", &SceneObjectCtrlBase::m_StopPosZ);
}

// Restarts the name index at 0 but keeps the existing records; RecycleAllObjects is what drops
// those.
void SceneObjectCtrlBase::Init() {
    m_IsDependOnTrace = false;
    m_NeedEndPoint = false;
    m_NoObstacleNum = 0;
    m_ObjectIndex = 0;
}

Engine::SceneObject* SceneObjectCtrlBase::GenerateSceneObject(SceneObjectType type, Engine::Transform* parent,
                                                              Engine::Vec3 pos, Engine::Vec3 scale) {
    SceneObjectsPool* pool = SceneObjectsPool::Instance();
    Engine::SceneObject* obj = pool ? pool->GetSceneObject(type, parent, pos) : nullptr;
    // A missing pool ends here too, with the same message. The index has not moved and no uid has
    // been drawn yet.
    if (!obj) {
        Common::GameDebug::LogError("=== " + SceneObjectTypeName(type) + "'s origin object is not existed. ===");
        return nullptr;
    }
    // With the index at 3, a GroundHole becomes "GroundHole_3" and the next object gets 4,
    // whatever its kind.
    obj->SetName(SceneObjectTypeName(type) + "_" + std::to_string(m_ObjectIndex));
    ++m_ObjectIndex;
    obj->GetTransform().SetLocalScale(scale);
    SceneObjectInfo info;
    info.Uid = GameDataMgr::Instance().Uid();
    info.State = SceneObjectState::Normal;
    info.SceneObj = obj;
    info.Type = type;
    m_LastUid = info.Uid;
    m_Objects[info.Uid] = info;
    return obj;
}

void SceneObjectCtrlBase::RecycleAllObjects() {
    // Inactive objects are left alone, since one handed back to the pool is deactivated and may be
    // reused from there.
    for (auto& [uid, info] : m_Objects)
        if (Engine::SceneObject* obj = info.SceneObj.Get(); obj && obj->ActiveSelf()) Engine::SceneObject::DestroyNow(obj);
    m_Objects.clear();
    for (auto& [index, list] : m_TraceObjects) list.clear();
    m_TraceObjects.clear();
    m_WaitingCreateUids.clear();
    m_InRangeTransList.clear();
}
