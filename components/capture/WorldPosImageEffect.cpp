/*
 * Feeds a full-screen material the world point under the pointer. OnFrame finds the point by
 * raycast and stores it, and OnRenderImage hands the stored point and the range to the material.
 * Without a Camera on the object no effect is registered and OnFrame does nothing.
 */
#include "components/capture/WorldPosImageEffect.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFieldTraits.h"
#include "engine/ui/EventSystem.h"

void WorldPosImageEffect::OnCreate() {
    m_Camera = GetComponent<Engine::Camera>();
    if (!m_Camera) return;
    m_Camera->SetDepthTexture(true);
    m_Camera->AddImageEffect(*this);
}

// The camera was given a reference to this object in OnCreate, so it must be taken back before the
// object goes.
void WorldPosImageEffect::OnDestroy() {
    if (m_Camera) m_Camera->RemoveImageEffect(*this);
    m_Camera = nullptr;
}

void WorldPosImageEffect::OnFrame() {
    const Engine::PointerEventData* pointer = Engine::EventSystem::Get().Pointer(0);
    Engine::PhysicsWorld* world = Engine::PhysicsWorld::Current();
    if (!m_Camera || !pointer || !world) return;
    const Engine::Ray ray = m_Camera->ScreenPointToRay(pointer->Position);
    Engine::RaycastHit hit;
    if (world->Raycast(ray.Origin, ray.Direction, hit, RayLength)) m_Pos = hit.Point;
}

const Engine::Material* WorldPosImageEffect::OnRenderImage(const Engine::Camera&) {
    if (!m_Material) return nullptr;
    m_Material->SetVector("_TargetPos", {m_Pos.x, m_Pos.y, m_Pos.z, 0});
    m_Material->SetFloat("_Range", m_Range);
    return m_Material.get();
}

void WorldPosImageEffect::Describe(Engine::TypeBuilder<WorldPosImageEffect>& b) {
    b.Base<Engine::Behaviour>().Field("range", &WorldPosImageEffect::m_Range).Field("material", &WorldPosImageEffect::m_Material);
}
