/*
 * Reads rects, materials, meshes, textures and sprites from template JSON. For the shared assets
 * null gives none and a string names a resource or, for a mesh, a primitive shape; materials and
 * meshes may also be written inline as objects. Material files pass through a process-wide cache
 * that a callback given to Resources empties. Mistakes are reported through TemplateReader::Fail,
 * which the code relies on not to return.
 */
#include "engine/render/RenderFieldTraits.h"

#include "engine/core/JsonText.h"
#include "engine/core/Resources.h"

#include <map>

namespace Engine {

namespace {

// Applies the keys one at a time to a new material. An unknown key fails, so a misspelt one is
// reported instead of being ignored.
std::shared_ptr<Material> ReadMaterialObject(const nlohmann::json& j, TemplateReader& r) {
    if (!j.is_object()) r.Fail("expected a material path or object");
    auto m = std::make_shared<Material>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        TemplatePlace place(r, key);
        if (key == "name") {
            std::string s;
            FieldTraits<std::string>::Read(v, s, r);
            m->SetName(std::move(s));
        } else if (key == "shader") {
            std::string s;
            FieldTraits<std::string>::Read(v, s, r);
            m->SetShader(std::move(s));
        } else if (key == "color") {
            Color c;
            FieldTraits<Color>::Read(v, c, r);
            m->SetColor(c);
        } else if (key == "texture") {
            std::shared_ptr<Texture2D> t;
            FieldTraits<std::shared_ptr<Texture2D>>::Read(v, t, r);
            m->SetMainTexture(std::move(t));
        } else if (key == "renderQueue") {
            m->SetRenderQueue(Detail::ReadNumber<int>(v, r));
        } else if (key == "keywords") {
            std::vector<std::string> words;
            FieldTraits<std::vector<std::string>>::Read(v, words, r);
            for (const auto& w : words) m->EnableKeyword(w);
        } else if (key == "floats" || key == "colors" || key == "vectors" || key == "textures") {
            // The four maps share one loop: the outer key picks the value type, the inner key is
            // the property name.
            if (!v.is_object()) r.Fail("expected an object of named values");
            for (auto p = v.begin(); p != v.end(); ++p) {
                TemplatePlace inner(r, p.key());
                if (key == "floats") {
                    m->SetFloat(p.key(), Detail::ReadNumber<float>(p.value(), r));
                } else if (key == "colors") {
                    Color c;
                    FieldTraits<Color>::Read(p.value(), c, r);
                    m->SetColor(p.key(), c);
                } else if (key == "vectors") {
                    Vec4 vec;
                    FieldTraits<Vec4>::Read(p.value(), vec, r);
                    m->SetVector(p.key(), vec);
                } else {
                    std::shared_ptr<Texture2D> t;
                    FieldTraits<std::shared_ptr<Texture2D>>::Read(p.value(), t, r);
                    m->SetTexture(p.key(), std::move(t));
                }
            }
        } else {
            r.Fail("unknown material key \"" + key + "\"");
        }
    }
    return m;
}

// A static inside a function is built on first use, so it does not depend on the order in which
// globals of other files are set up.
std::map<std::string, std::shared_ptr<Material>>& MaterialCache() {
    static std::map<std::string, std::shared_ptr<Material>> cache;
    return cache;
}

void ClearMaterialCache() { MaterialCache().clear(); }

std::shared_ptr<Material> LoadMaterialResource(const std::string& path, TemplateReader& r) {
    // Keyed by the resource root too, so a switched root never serves another tree's material.
    auto& cache = MaterialCache();
    // Comes before an entry goes into an empty cache, so no material is held without the callback
    // having been registered.
    if (cache.empty()) Resources::AddCacheClearer(&ClearMaterialCache);
    // With the root "data", "Materials/Wall" gives the key "data/Materials/Wall"; generic_string
    // writes forward slashes on Windows too.
    const std::string key = (Resources::Root() / path).generic_string();
    // A hit returns the same pointer, so templates that name one path share one material, and a
    // change to it shows in all of them.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const std::string* text = Resources::LoadText(path);
    if (!text) r.Fail("material \"" + path + "\" was not found");
    // Used for messages: the file's path when it is found with a .json ending, else the path as
    // the template wrote it.
    const std::optional<std::filesystem::path> file = Resources::Find(path, {".json"});
    const std::string shown = file ? file->string() : path;
    std::shared_ptr<Material> m;
    try {
        const nlohmann::json doc = JsonText::Parse(*text, shown);
        TemplateReader own(shown, *text);
        m = ReadMaterialObject(doc, own);
    } catch (const JsonError& e) {
        // The material's own file and place; the template's place follows from the caller.
        r.Fail("material \"" + path + "\" could not be read: " + e.what());
    }
    // An empty name becomes the last part of the path: "Materials/Wall" gives "Wall". Without a
    // slash find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole path.
    if (m->Name().empty()) m->SetName(path.substr(path.find_last_of('/') + 1));
    // Stored after the read has succeeded, so a material that failed is read afresh next time.
    cache.emplace(key, m);
    return m;
}

}  // namespace

void FieldTraits<Rect>::Read(const nlohmann::json& j, Rect& out, TemplateReader& r) {
    auto v = Detail::ReadFloats(j, r, 4);
    out = {v[0], v[1], v[2], v[3]};
}

void FieldTraits<std::shared_ptr<Material>>::Read(const nlohmann::json& j, std::shared_ptr<Material>& out,
                                                  TemplateReader& r) {
    // A path leads to the cached, shared material, while an inline object makes a new one at each
    // read.
    if (j.is_null()) out = nullptr;
    else if (j.is_string()) out = LoadMaterialResource(j.get<std::string>(), r);
    else out = ReadMaterialObject(j, r);
}

void FieldTraits<std::shared_ptr<Mesh>>::Read(const nlohmann::json& j, std::shared_ptr<Mesh>& out, TemplateReader& r) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    // Size is a full extent, so a radius is half of x: a Cylinder of [2, 3, 2] gets radius 1 and
    // height 3. A Sphere uses x alone, a Cylinder and a Quad x and y.
    auto primitive = [&](const std::string& shape, const nlohmann::json* size) {
        Vec3 s = Vec3::One();
        if (size) {
            TemplatePlace place(r, "size");
            FieldTraits<Vec3>::Read(*size, s, r);
        }
        if (shape == "Box") return Mesh::Box(s);
        if (shape == "Sphere") return Mesh::Sphere(size ? s.x * 0.5f : 0.5f);
        // Without a size the factory's defaults must apply, since its height of 2 differs from the
        // 1 that s starts with.
        if (shape == "Cylinder") return size ? Mesh::Cylinder(s.x * 0.5f, s.y) : Mesh::Cylinder();
        if (shape == "Quad") return Mesh::Quad({s.x, s.y});
        r.Fail("unknown mesh shape \"" + shape + "\" (Box, Sphere, Cylinder or Quad)");
    };
    if (j.is_string()) {
        out = primitive(j.get<std::string>(), nullptr);
        return;
    }
    if (!j.is_object()) r.Fail("expected a mesh shape or object");
    // A shape wins over vertices and triangles written beside it, which are then not read.
    if (j.contains("shape")) {
        TemplatePlace place(r, "shape");
        if (!j["shape"].is_string()) r.Fail("expected a shape name");
        out = primitive(j["shape"].get<std::string>(), j.contains("size") ? &j["size"] : nullptr);
        return;
    }
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    if (j.contains("vertices")) {
        TemplatePlace place(r, "vertices");
        FieldTraits<std::vector<Vec3>>::Read(j["vertices"], vertices, r);
    }
    if (j.contains("triangles")) {
        TemplatePlace place(r, "triangles");
        FieldTraits<std::vector<int>>::Read(j["triangles"], triangles, r);
    }
    // A missing array stays empty, so an object with neither gives a custom mesh without geometry;
    // triangles without vertices fail the index check.
    out = std::make_shared<Mesh>();
    try {
        out->SetGeometry(std::move(vertices), std::move(triangles));
    } catch (const ArgumentError& e) {
        // Reports bad geometry like other template mistakes instead of letting the ArgumentError
        // out.
        r.Fail(e.what());
    }
}

void FieldTraits<std::shared_ptr<Texture2D>>::Read(const nlohmann::json& j, std::shared_ptr<Texture2D>& out,
                                                   TemplateReader& r) {
    if (j.is_null()) out = nullptr;
    else if (j.is_string()) out = Texture2D::FromResource(j.get<std::string>());
    else r.Fail("expected an image resource path or null");
}

void FieldTraits<std::shared_ptr<Sprite>>::Read(const nlohmann::json& j, std::shared_ptr<Sprite>& out,
                                                TemplateReader& r) {
    if (j.is_null()) out = nullptr;
    else if (j.is_string()) out = Sprite::FromResource(j.get<std::string>());
    else r.Fail("expected an image resource path or null");
}

}  // namespace Engine
