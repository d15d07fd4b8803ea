/*
 * Builds sprites as checked views onto a shared texture; a second factory wraps a whole image
 * resource and reuses the sprite made for that path.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Error.h"

#include <map>

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
    if (!texture) throw ArgumentNullError("texture");
    if (pixelsPerUnit <= 0.0f) throw ArgumentOutOfRangeError("pixelsPerUnit must be above 0");
    // A rectangle may touch the far edges: on a texture 64 wide, x 32 with width 32 fits and width
    // 33 throws.
    if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 ||
        rect.XMax() > static_cast<float>(texture->Width()) || rect.YMax() > static_cast<float>(texture->Height()))
        throw ArgumentError("sprite rectangle leaves its texture");
    auto s = std::make_shared<Sprite>();
    // The name has to be read before the next line moves `texture` away.
    s->m_Name = texture->Name();
    s->m_Texture = std::move(texture);
    s->m_Rect = rect;
    s->m_Pivot = pivot;
    s->m_PixelsPerUnit = pixelsPerUnit;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromResource(std::string_view path) {
    // The map shares ownership, so a cached sprite stays alive and a SetBorder through one caller
    // shows to the others.
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto tex = Texture2D::FromResource(path);
    auto s = Create(tex, Rect(0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())));
    cache.emplace(std::string(path), s);
    return s;
}

}  // namespace Engine
