#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/ui/VertexHelper.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Camera;
class Canvas;
class Material;
class RectTransform;

/// Something a canvas draws over its RectTransform: a colour, an optional material, and
/// whether it catches pointer hits. Its geometry is built on request (`BuildMesh`) from
/// `OnPopulateMesh` and the IMeshModifier components beside it.
class Graphic : public Behaviour {
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color c);
    /// Off: pointers pass through to what lies below.
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool on) { m_RaycastTarget = on; }
    /// Null draws with the front end's default UI material.
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> m);

    RectTransform* GetRectTransform() const;
    /// The nearest canvas at or above this element.
    Canvas* GetCanvas() const;

    /// After the rectangle test: whether this screen point counts as a hit (shaped areas).
    virtual bool IsRaycastLocationValid(Vec2 /*screen*/, const Camera* /*eventCamera*/) const { return true; }

    /// Marks the geometry as changed; the front end rebuilds when the version moves.
    void SetVerticesDirty() { ++m_GeometryVersion; }
    std::uint64_t GeometryVersion() const { return m_GeometryVersion; }
    /// Fresh geometry: OnPopulateMesh, then every enabled modifier on the object.
    void BuildMesh(VertexHelper& out) const;

    static void Describe(TypeBuilder<Graphic>& b);

protected:
    /// Default: one quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh) const;

private:
    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
    std::shared_ptr<Material> m_Material;
    std::uint64_t m_GeometryVersion = 1;
};

}  // namespace Engine
