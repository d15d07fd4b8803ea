/*
 * Switches a smoke object on when a game starts and off when it ends in whatever way the base
 * class reports. It leaves OnFirstFrame and OnDestroy to OthersCtrlBase, whose versions do the
 * registration.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/scene/OthersCtrlBase.h"

/// Shows the smoke that moves with the camera during play only.
class CameraChildrenCtrl : public OthersCtrlBase {
public:
    void OnGameStart(const std::any&) override { SetSmoke(true); }
    void OnGameOver(const std::any&) override { SetSmoke(false); }
    void OnGameExit(const std::any&) override { SetSmoke(false); }
    void OnGameComplete(const std::any&) override { SetSmoke(false); }

    static void Describe(Engine::TypeBuilder<CameraChildrenCtrl>& b) {
        b.Base<OthersCtrlBase>().Field("m_SmokeEffect", &CameraChildrenCtrl::m_SmokeEffect);
    }

protected:
    // Hidden from creation, so no smoke shows before the first GameStart.
    void OnCreate() override { SetSmoke(false); }

private:
    void SetSmoke(bool on) {
        // An unset or destroyed smoke object is simply skipped.
        if (Engine::SceneObject* smoke = m_SmokeEffect.Get()) smoke->SetActive(on);
    }

    Engine::Ref<Engine::SceneObject> m_SmokeEffect;
};
