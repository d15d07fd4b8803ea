#pragma once

#include "engine/core/FieldTraits.h"
#include "engine/core/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

#include <memory>

// How render data is written in templates. Materials, meshes, textures and sprites are
// shared assets: a copied object keeps pointing at the same ones.

namespace Engine {

/// [x, y, width, height].
template <>
struct FieldTraits<Rect> {
    static void Read(const nlohmann::json& j, Rect& out, TemplateReader& r);
    static void Copy(const Rect& s, Rect& d, const CloneMap&) { d = s; }
};

/// A material resource path ("Materials/Wall", read once per run) or an inline object:
/// {"name", "shader", "color", "texture", "renderQueue", "floats": {}, "colors": {},
/// "vectors": {}, "textures": {}, "keywords": []}; null for none.
template <>
struct FieldTraits<std::shared_ptr<Material>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<Material>& out, TemplateReader& r);
    static void Copy(const std::shared_ptr<Material>& s, std::shared_ptr<Material>& d, const CloneMap&) { d = s; }
};

/// "Box", "Sphere", "Cylinder", "Quad", or {"shape": ..., "size": [x, y, z]}, or a custom
/// {"vertices": [[x, y, z], ...], "triangles": [...]}; null for none.
template <>
struct FieldTraits<std::shared_ptr<Mesh>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<Mesh>& out, TemplateReader& r);
    static void Copy(const std::shared_ptr<Mesh>& s, std::shared_ptr<Mesh>& d, const CloneMap&) { d = s; }
};

/// An image resource path, or null.
template <>
struct FieldTraits<std::shared_ptr<Texture2D>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<Texture2D>& out, TemplateReader& r);
    static void Copy(const std::shared_ptr<Texture2D>& s, std::shared_ptr<Texture2D>& d, const CloneMap&) { d = s; }
};

/// An image resource path, or null.
template <>
struct FieldTraits<std::shared_ptr<Sprite>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<Sprite>& out, TemplateReader& r);
    static void Copy(const std::shared_ptr<Sprite>& s, std::shared_ptr<Sprite>& d, const CloneMap&) { d = s; }
};

}  // namespace Engine
