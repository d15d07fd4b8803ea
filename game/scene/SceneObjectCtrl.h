/*
 * Adds a registrable type on top of SceneObjectCtrlBase; Init and Describe just forward to that
 * base.
 */
#pragma once

#include "game/scene/SceneObjectCtrlBase.h"

/// The plain generator.
class SceneObjectCtrl : public SceneObjectCtrlBase {
public:
    void Init() override { SceneObjectCtrlBase::Init(); }
    static void Describe(Engine::TypeBuilder<SceneObjectCtrl>& b) { b.Base<SceneObjectCtrlBase>(); }
};
