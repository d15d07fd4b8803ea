/*
 * Looks up a material's named properties, giving the caller's fallback for missing ones, and
 * removes keywords.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture2D.h"

namespace Engine {

Material::Material(std::string shader) : m_Shader(std::move(shader)) {}

float Material::GetFloat(std::string_view name, float fallback) const {
    return MaterialProperties::Find(m_Props.Floats, name).value_or(fallback);
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    return MaterialProperties::Find(m_Props.Colors, name).value_or(fallback);
}

Vec4 Material::GetVector(std::string_view name, Vec4 fallback) const {
    return MaterialProperties::Find(m_Props.Vectors, name).value_or(fallback);
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    // A missing texture and one stored as null both read as null; HasProperty tells them apart.
    return MaterialProperties::Find(m_Props.Textures, name).value_or(nullptr);
}

void Material::DisableKeyword(std::string_view k) {
    // Finding first lets the string view be used without building a string; an unset keyword is
    // ignored.
    if (auto it = m_Keywords.find(k); it != m_Keywords.end()) m_Keywords.erase(it);
}

}  // namespace Engine
