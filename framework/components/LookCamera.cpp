/*
 * Copies the main camera's rotation in the late frame hook; while there is no main camera the last
 * rotation stays.
 */
#include "framework/components/LookCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Vesk {

void LookCamera::OnLateFrame() {
    if (const Engine::Camera* camera = Engine::Camera::Main()) GetTransform().SetRotation(camera->GetTransform().Rotation());
}

void LookCamera::Describe(Engine::TypeBuilder<LookCamera>& b) { b.Base<Engine::Behaviour>(); }

}  // namespace Vesk
