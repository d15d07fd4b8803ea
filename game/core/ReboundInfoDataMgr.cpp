#include "game/core/ReboundInfoDataMgr.h"

#include "game/gameplay/LauncherObject.h"

bool ReboundInfoDataMgr::IsInUpdate(uint32_t uid) const { return Find(uid) != nullptr; }

bool ReboundInfoDataMgr::SetUpdateInfo(LauncherObject& obj) {
    if (IsInUpdate(obj.Uid)) return false;
    // A destroyed ball's entry is stale: the new ball takes its place.
    m_UpdatingObjDic.insert_or_assign(obj.Uid, Engine::Ref<LauncherObject>(&obj));
    return true;
}

LauncherObject* ReboundInfoDataMgr::Find(uint32_t uid) const {
    auto it = m_UpdatingObjDic.find(uid);
    return it == m_UpdatingObjDic.end() ? nullptr : it->second.Get();
}
