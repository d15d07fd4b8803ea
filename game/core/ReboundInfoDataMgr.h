#pragma once

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <map>

class LauncherObject;

/// A registry of moving balls by uid. Balls are observed, not owned: a ball destroyed while
/// registered reads as null and is not counted as in update. Not registered with SingletonMgr.
class ReboundInfoDataMgr : public Singleton<ReboundInfoDataMgr> {
public:
    /// Whether a live ball with `uid` is registered.
    bool IsInUpdate(uint32_t uid) const;
    /// False when a live ball with the same uid is registered; otherwise registers `obj`.
    bool SetUpdateInfo(LauncherObject& obj);
    /// Removes `uid` if present.
    void RemoveUpdateInfo(uint32_t uid) { m_UpdatingObjDic.erase(uid); }
    /// The registered ball with `uid`, or null.
    LauncherObject* Find(uint32_t uid) const;

private:
    std::map<uint32_t, Engine::Ref<LauncherObject>> m_UpdatingObjDic;
};
