#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <map>
#include <vector>

class LauncherObject;

/// Every ball of the current level: the moving set (a turn lasts while it is not empty)
/// and the stopped list. Holds handles: a ball destroyed elsewhere reads as absent and no
/// longer counts as moving.
class LauncherObjectsCtrl : public Engine::Behaviour {
public:
    static LauncherObjectsCtrl* Instance() { return s_Instance.Get(); }

    /// Reloads the split limit from the game settings.
    void Init();
    /// Adds `obj` under its uid unless the uid is already there.
    void AddMovingLauncherObject(LauncherObject* obj);
    /// Moves the ball of `uid` to the stopped list; silent for an absent uid.
    void RemoveMovingLauncherObject(uint32_t uid);
    bool IsMoving(uint32_t uid) const;
    bool HasMovingObject() const;
    /// The moving set holds fewer live balls than the split limit.
    bool CanSplit() const;
    bool IsLauncherMaxNum() const;
    /// Destroys every ball, stopped ones first; both containers end empty.
    void ClearAll();

    std::size_t MovingCount() const;
    std::size_t StoppedCount() const { return m_StopLauncher.size(); }
    int32_t SplitLimitNum() const { return m_SplitLimitNum; }
    void SetSplitLimitNum(int32_t limit) { m_SplitLimitNum = limit; }

    static void Describe(Engine::TypeBuilder<LauncherObjectsCtrl>& b);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    inline static Engine::Ref<LauncherObjectsCtrl> s_Instance;

    std::map<uint32_t, Engine::Ref<LauncherObject>> m_MovingObjectsDic;
    std::vector<Engine::Ref<LauncherObject>> m_StopLauncher;
    int32_t m_SplitLimitNum = 0;
};
