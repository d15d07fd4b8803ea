/*
 * Ties a generated object's uid, state and kind to a handle on it, as SceneObjectCtrlBase stores
 * them.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/SceneObjectType.h"
#include "game/scene/SceneObjectState.h"

#include <cstdint>

/// The record of one generated scene object.
struct SceneObjectInfo {
    uint32_t Uid = 0;
    SceneObjectState State = SceneObjectState::None;
    Engine::Ref<Engine::SceneObject> SceneObj;
    SceneObjectType Type = SceneObjectType::LauncherObject;
};
