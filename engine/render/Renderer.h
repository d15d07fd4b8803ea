#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <memory>
#include <vector>

namespace Engine {

/// Base of everything drawn in the scene: shared materials, a per-renderer property block
/// and a draw order. The front end walks `All()`.
class Renderer : public Behaviour {
public:
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// The first material, or null.
    std::shared_ptr<Material> SharedMaterial() const { return m_Materials.empty() ? nullptr : m_Materials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of its first material, made on the first call; null when it has none.
    std::shared_ptr<Material> GetMaterial();
    /// Own copies of all materials.
    std::vector<std::shared_ptr<Material>> GetMaterials();

    /// Keeps a copy of `block`; an empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_Block = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = m_Block; }
    bool HasPropertyBlock() const { return !m_Block.IsEmpty(); }
    /// What the shader sees: the block's value, else the material's, else `fallback`.
    Color ResolveColor(std::string_view name, std::size_t materialIndex = 0, Color fallback = Color::Clear()) const;
    float ResolveFloat(std::string_view name, std::size_t materialIndex = 0, float fallback = 0.0f) const;

    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    const std::string& SortingLayerName() const { return m_SortingLayer; }
    void SetSortingLayerName(std::string name) { m_SortingLayer = std::move(name); }

    /// Bounds in the object's own space.
    virtual Bounds LocalBounds() const { return {}; }
    /// Axis-aligned bounds in world space.
    Bounds WorldBounds() const;

    /// Enabled renderers on active objects, in the order they were enabled.
    static std::vector<Renderer*> All();

    static void Describe(TypeBuilder<Renderer>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> Own(std::size_t index);

    std::vector<std::shared_ptr<Material>> m_Materials;
    std::vector<const Material*> m_Owned;
    MaterialPropertyBlock m_Block;
    int m_SortingOrder = 0;
    std::string m_SortingLayer = "Default";
};

}  // namespace Engine
