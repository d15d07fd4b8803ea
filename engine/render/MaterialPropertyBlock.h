#pragma once

#include "engine/render/MaterialProperties.h"

namespace Engine {

/// Per-renderer values that override its materials' properties of the same name without
/// touching the shared materials. Renderers keep a copy of the block they are given.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float v) { m_Props.Floats[std::string(name)] = v; }
    void SetColor(std::string_view name, Color c) { m_Props.Colors[std::string(name)] = c; }
    void SetVector(std::string_view name, Vec4 v) { m_Props.Vectors[std::string(name)] = v; }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> t) { m_Props.Textures[std::string(name)] = std::move(t); }

    std::optional<float> GetFloat(std::string_view name) const { return MaterialProperties::Find(m_Props.Floats, name); }
    std::optional<Color> GetColor(std::string_view name) const { return MaterialProperties::Find(m_Props.Colors, name); }
    std::optional<Vec4> GetVector(std::string_view name) const { return MaterialProperties::Find(m_Props.Vectors, name); }
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const {
        return MaterialProperties::Find(m_Props.Textures, name).value_or(nullptr);
    }

    bool IsEmpty() const { return m_Props.Empty(); }
    void Clear() { m_Props.Clear(); }
    const MaterialProperties& Properties() const { return m_Props; }

private:
    MaterialProperties m_Props;
};

}  // namespace Engine
