#pragma once

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <string>

/// What the utility library's scenes share: flat quads in the page camera's world (20 units
/// high over the 1320-point screen, the origin at the screen's centre).
namespace Gallery::UtilityKit {

inline constexpr float PointsPerUnit = 66.0f;

/// A world point's place on the logical screen (for the check files' coordinates).
inline Engine::Vec2 ScreenOf(Engine::Vec3 world) { return {360 + world.x * PointsPerUnit, 660 + world.y * PointsPerUnit}; }

/// Makes `object` a flat unlit quad of `size` in `color`.
inline void MakeQuad(Engine::SceneObject& object, Engine::Vec2 size, Engine::Color color) {
    object.AddComponent<Engine::MeshFilter>().SetMesh(Engine::Mesh::Quad(size));
    auto material = std::make_shared<Engine::Material>("Unlit/Color");
    material->SetColor(color);
    object.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::move(material));
}

/// A quad in the scene at `centre`, under `parent` when given.
inline Engine::SceneObject& Quad(const std::string& name, Engine::Vec3 centre, Engine::Vec2 size, Engine::Color color,
                                 Engine::Transform* parent = nullptr) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name, parent);
    o->GetTransform().SetPosition(centre);
    MakeQuad(*o, size, color);
    return *o;
}

}  // namespace Gallery::UtilityKit
