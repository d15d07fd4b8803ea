#pragma once

#include "engine/render/MaterialProperties.h"

#include <set>
#include <vector>

namespace Engine {

/// The look of a renderer: a shader name, named colour, float, vector and texture
/// properties, shader keywords and a render queue. Renderers share materials
/// (`std::shared_ptr`); `Renderer::GetMaterial` gives a renderer its own copy.
class Material {
public:
    explicit Material(std::string shader = "Standard");
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Shader() const { return m_Shader; }
    void SetShader(std::string shader) { m_Shader = std::move(shader); }

    /// The main colour, "_Color" (white when unset).
    Color GetColor() const { return GetColor("_Color", Color::White()); }
    void SetColor(Color c) { SetColor("_Color", c); }
    /// The main texture, "_MainTex".
    std::shared_ptr<Texture2D> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }

    /// Missing properties read as `fallback`.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetFloat(std::string_view name, float v) { m_Props.Floats[std::string(name)] = v; }
    Color GetColor(std::string_view name, Color fallback = Color::Clear()) const;
    void SetColor(std::string_view name, Color c) { m_Props.Colors[std::string(name)] = c; }
    Vec4 GetVector(std::string_view name, Vec4 fallback = {}) const;
    void SetVector(std::string_view name, Vec4 v) { m_Props.Vectors[std::string(name)] = v; }
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> t) { m_Props.Textures[std::string(name)] = std::move(t); }
    bool HasProperty(std::string_view name) const { return m_Props.Has(name); }
    const MaterialProperties& Properties() const { return m_Props; }

    void EnableKeyword(std::string_view k) { m_Keywords.emplace(k); }
    void DisableKeyword(std::string_view k);
    bool IsKeywordEnabled(std::string_view k) const { return m_Keywords.contains(k); }
    const std::set<std::string, std::less<>>& Keywords() const { return m_Keywords; }

    /// -1 takes the shader's default queue.
    int RenderQueue() const { return m_RenderQueue; }
    void SetRenderQueue(int q) { m_RenderQueue = q; }

private:
    std::string m_Name;
    std::string m_Shader;
    MaterialProperties m_Props;
    std::set<std::string, std::less<>> m_Keywords;
    int m_RenderQueue = -1;
};

}  // namespace Engine
