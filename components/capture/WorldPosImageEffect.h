#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vec3.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"

#include <memory>

namespace Engine {
class Camera;
}  // namespace Engine

/// A full-screen pass on the camera of its object that knows the world point under the
/// pointer: every frame a ray from the camera through pointer 0 (1000 units, all layers)
/// moves `pos` to what it hits, and keeps the last point over empty space. Each rendered
/// frame the material gets "_TargetPos" (pos, 0) and "_Range" before the pass. The camera
/// keeps its depth as a texture for the shader.
class WorldPosImageEffect : public Engine::Behaviour, public Engine::ImageEffect {
public:
    static constexpr const char* Shader = "Hidden/WorldPosHighlight";
    static constexpr float RayLength = 1000;

    float Range() const { return m_Range; }
    void SetRange(float range) { m_Range = range; }
    const std::shared_ptr<Engine::Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Engine::Material> m) { m_Material = std::move(m); }
    Engine::Vec3 Pos() const { return m_Pos; }
    static void Describe(Engine::TypeBuilder<WorldPosImageEffect>& b);

    const Engine::Material* OnRenderImage(const Engine::Camera& camera) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnFrame() override;

    float m_Range = 5;
    std::shared_ptr<Engine::Material> m_Material = std::make_shared<Engine::Material>(Shader);
    Engine::Camera* m_Camera = nullptr;
    Engine::Vec3 m_Pos;
};
