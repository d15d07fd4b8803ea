/*
 * Keeps the list of enabled renderers and, for each one, its materials and the values that
 * override them. OnEnable and OnDisable maintain the list that All filters. Setting materials
 * shares them, while GetMaterial and GetMaterials go through Own, which swaps a shared material
 * for a private clone and records it in m_Owned, so later calls return the same clone.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderFieldTraits.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<Ref<Renderer>>& RendererRegistry() {
    static std::vector<Ref<Renderer>> renderers;
    return renderers;
}
}  // namespace

void Renderer::Describe(TypeBuilder<Renderer>& b) {
    b.Base<Behaviour>()
        .Field("materials", &Renderer::m_Materials)
        .Field("sortingOrder", &Renderer::m_SortingOrder)
        .Field("sortingLayerName", &Renderer::m_SortingLayer);
}

void Renderer::OnEnable() { RendererRegistry().push_back(Ref<Renderer>(this)); }

void Renderer::OnDisable() {
    // Clears out dead references along with this one, so entries of destroyed renderers do not
    // pile up.
    std::erase_if(RendererRegistry(), [this](const Ref<Renderer>& r) { return r.Handle() == Handle() || !r; });
}

std::vector<Renderer*> Renderer::All() {
    std::vector<Renderer*> out;
    for (const Ref<Renderer>& r : RendererRegistry())
        if (Renderer* p = r.Get(); p && p->IsActiveAndEnabled()) out.push_back(p);
    return out;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // Must come before the pruning, which compares m_Owned with the new list. A stale address left
    // there could match a later material allocated at the same place, which would then pass for a
    // private copy.
    m_Materials = std::move(materials);
    // Copies handed back by GetMaterials stay ours; others are shared again.
    std::erase_if(m_Owned, [this](const Material* m) {
        return std::none_of(m_Materials.begin(), m_Materials.end(), [m](const auto& p) { return p.get() == m; });
    });
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Edits a copy of the list so that the change goes through SetSharedMaterials and its pruning.
    std::vector<std::shared_ptr<Material>> list = m_Materials;
    if (list.empty()) list.push_back(std::move(material));
    else list[0] = std::move(material);
    SetSharedMaterials(std::move(list));
}

// The index must be below the size of m_Materials; both callers see to that.
std::shared_ptr<Material> Renderer::Own(std::size_t index) {
    std::shared_ptr<Material>& slot = m_Materials[index];
    if (!slot) return nullptr;
    // A shared "Wall" is replaced in its slot by a clone named "Wall (Instance)". The same
    // material in two slots gives two clones.
    if (std::find(m_Owned.begin(), m_Owned.end(), slot.get()) == m_Owned.end()) {
        slot = slot->Clone();
        slot->SetName(slot->Name() + " (Instance)");
        m_Owned.push_back(slot.get());
    }
    return slot;
}

std::shared_ptr<Material> Renderer::GetMaterial() { return m_Materials.empty() ? nullptr : Own(0); }

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    for (std::size_t i = 0; i < m_Materials.size(); ++i) Own(i);
    return m_Materials;
}

Color Renderer::ResolveColor(std::string_view name, std::size_t index, Color fallback) const {
    // The block knows no material index, so its value wins for all slots.
    if (auto c = m_Block.GetColor(name)) return *c;
    if (index < m_Materials.size() && m_Materials[index]) return m_Materials[index]->GetColor(name, fallback);
    return fallback;
}

float Renderer::ResolveFloat(std::string_view name, std::size_t index, float fallback) const {
    if (auto f = m_Block.GetFloat(name)) return *f;
    if (index < m_Materials.size() && m_Materials[index]) return m_Materials[index]->GetFloat(name, fallback);
    return fallback;
}

Bounds Renderer::WorldBounds() const { return LocalBounds().Transformed(GetTransform().LocalToWorld()); }

}  // namespace Engine
