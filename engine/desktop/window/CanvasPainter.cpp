/*
 * Paints the screen-space UI through the renderer. Paint gathers the root canvases as layers,
 * sorts them and walks each object tree with PaintTree, which sends text to PaintString and other
 * graphics to PaintGraphic. Alpha and clip travel down the tree in a PaintState passed by value,
 * while the renderer's own clip is shared state that has to be set again before drawing. Nested
 * canvases with their own sorting are handed back to Paint as further layers. The immediate-mode
 * controls are painted last.
 */
#include "engine/desktop/window/CanvasPainter.h"

#include "engine/core/SceneObject.h"
#include "engine/desktop/PrimitiveGeometry.h"
#include "engine/desktop/window/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>

namespace Engine {
namespace {

struct Layer {
    Canvas* Root;
    int Order;
};

// What a subtree inherits: the projection, the product of the group alphas above it and the
// intersection of the masks above it. An empty Clip means no clipping at all, which differs from a
// clip of zero size.
struct PaintState {
    GlRenderer& R;
    Mat4 ViewProj;
    float Alpha = 1.0f;
    std::optional<Rect> Clip;
};

// The axis-aligned box around the four world corners; for a rotated element it is larger than the
// element itself.
Rect WorldRect(const RectTransform& rt) {
    auto c = rt.WorldCorners();
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rects that don't meet give a zero-sized rect, not nullopt, which would lift the clipping. With a
// spanning x 0..10, b at 8..20 gives x = 8, width 2, and b at 15..20 gives width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->XMax(), b.XMax()), y1 = std::min(a->YMax(), b.YMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Marks "no cut": PaintString then skips the second layout of each line.
constexpr std::size_t AllCharacters = std::numeric_limits<std::size_t>::max();

/// The bytes of `line` that hold its first `visible` visible characters (code points other
/// than spaces, tabs and returns: those that make a quad of a Text's geometry); `visible` is
/// lowered by the ones taken.
std::string_view VisiblePrefix(std::string_view line, std::size_t& visible) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(line[i]);
        // Bytes of the form 10xxxxxx continue a UTF-8 code point, so a character is counted at its
        // first byte and a cut can't split it. For "a b" with visible = 1, the space is passed
        // over and the result is "a ".
        if ((ch & 0xC0) == 0x80 || ch == ' ' || ch == '\t' || ch == '\r') continue;
        if (visible == 0) return line.substr(0, i);
        --visible;
    }
    return line;
}

/// `text` set in `r` (logical points) at line height `size`, aligned as `alignment` says;
/// returns the right end of its last line. Only the first `visible` visible characters are
/// drawn, each where it stands in the whole text.
float PaintString(const std::string& text, Rect r, float size, float lineSpacing, TextAnchor alignment, Color c,
                  PaintState& s, std::size_t visible = AllCharacters) {
    const FontAtlas& font = s.R.Font();
    // With nothing to draw the left edge is returned, which puts the caret of an empty text field
    // at its start.
    if (!font.Loaded() || text.empty()) return r.x;
    float lineHeight = size * lineSpacing;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The alignment is read as a 3 by 3 grid, row by row from the top left: 5 gives column 2
    // (right) and row 1 (middle).
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float block = lineHeight * static_cast<float>(lines.size());
    // y grows upwards, so lines are placed downwards from the top of the block. Two lines of
    // height 20 make a block of 40, and in the middle row it starts 20 above the centre.
    float top = row == 0 ? r.YMax() : row == 1 ? r.Center().y + block * 0.5f : r.y + block;
    // Converts the font's layout pixels to drawing units: a size of 24 with a font pixel height of
    // 48 gives 0.5.
    float px = size / font.PixelHeight();
    c.a *= s.Alpha;
    Geometry g;
    float right = r.x;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float advance = 0;
        auto quads = font.Layout(lines[i], advance);
        // The width still comes from the full line laid out above, so centred or right-aligned
        // text doesn't shift while it is being revealed. VisiblePrefix lowers visible, so later
        // lines get what earlier ones left over.
        if (visible != AllCharacters) {
            float cut = 0;
            quads = font.Layout(VisiblePrefix(lines[i], visible), cut);
        }
        float width = advance * px;
        float left = col == 0 ? r.x : col == 1 ? r.Center().x - width * 0.5f : r.XMax() - width;
        right = left + width;
        // Baseline: the line's top minus the ascent, leaving room for descenders.
        float baseline = top - static_cast<float>(i) * lineHeight - lineHeight * 0.8f;
        for (const auto& q : quads) {
            auto base = static_cast<std::uint32_t>(g.Vertices.size());
            Vec2 a{left + q.Min.x * px, baseline + q.Min.y * px}, b{left + q.Max.x * px, baseline + q.Max.y * px};
            Vec3 n{0, 0, 1};
            g.Vertices.push_back({{a.x, a.y, 0}, n, q.UvMin, c});
            g.Vertices.push_back({{b.x, a.y, 0}, n, {q.UvMax.x, q.UvMin.y}, c});
            g.Vertices.push_back({{b.x, b.y, 0}, n, q.UvMax, c});
            g.Vertices.push_back({{a.x, b.y, 0}, n, {q.UvMin.x, q.UvMax.y}, c});
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) g.Indices.push_back(base + k);
        }
    }
    s.R.DrawUi(g, s.ViewProj, nullptr, true);
    return right;
}

/// How many character quads the label's vertex modifiers keep (a typewriter cuts them), or
/// all when it has none: the painter sets text from the string, not from the label's quads.
std::size_t KeptCharacters(const Text& text) {
    const auto& components = text.Owner().Components();
    const bool modified = std::any_of(components.begin(), components.end(), [](const auto& c) {
        auto* behaviour = dynamic_cast<const Behaviour*>(c.get());
        return dynamic_cast<const IMeshModifier*>(c.get()) && !c->IsPendingDestroy() &&
               (!behaviour || behaviour->Enabled());
    });
    if (!modified) return AllCharacters;
    VertexHelper vh;
    text.BuildMesh(vh);
    // A character quad has 6 indices, so 30 remaining indices mean 5 characters.
    return static_cast<std::size_t>(vh.CurrentIndexCount()) / 6;
}

void PaintText(const Text& text, const RectTransform& rt, PaintState& s) {
    Rect r = WorldRect(rt);
    Rect local = rt.GetRect();
    // The font size follows the element's world scale: a rect 200 wide locally and 100 wide in the
    // world sets size 40 text at 20. A zero local width falls back to 1 to avoid the division.
    float scale = local.width != 0 ? r.width / local.width : 1.0f;
    PaintString(text.GetText(), r, static_cast<float>(text.FontSize()) * scale, text.LineSpacing(), text.Alignment(),
                text.GetColor(), s, KeptCharacters(text));
}

// Takes the colour as given, without s.Alpha; its caller PaintImmediate works at alpha 1.
void FillRect(Rect r, Color c, PaintState& s) {
    if (c.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
    Geometry g;
    const Vec3 n{0, 0, 1};
    g.Vertices.push_back({{r.x, r.y, 0}, n, {0, 0}, c});
    g.Vertices.push_back({{r.XMax(), r.y, 0}, n, {1, 0}, c});
    g.Vertices.push_back({{r.XMax(), r.YMax(), 0}, n, {1, 1}, c});
    g.Vertices.push_back({{r.x, r.YMax(), 0}, n, {0, 1}, c});
    g.Indices = {0, 1, 2, 0, 2, 3};
    s.R.DrawUi(g, s.ViewProj, nullptr, false);
}

/// The immediate-mode controls of the last logic frame, over every canvas. Their areas are
/// screen pixels from the top-left corner.
void PaintImmediate(GlRenderer& renderer) {
    constexpr float Inset = 6.0f, Border = 2.0f, Caret = 3.0f;
    PaintState s{renderer, renderer.ScreenProjection(), 1.0f, std::nullopt};
    renderer.SetClip(std::nullopt);
    const float height = static_cast<float>(Screen::Height());
    for (const Gui::Command& c : Gui::Commands()) {
        // Flips the area to a bottom-left origin: on a screen 1000 high, y = 100 with height 50
        // becomes y = 850.
        const Rect r{c.Area.x, height - c.Area.y - c.Area.height, c.Area.width, c.Area.height};
        const GuiStyle& style = c.Style;
        FillRect(r, style.Background, s);
        Rect inner = r;
        if (c.What == Gui::Kind::TextField) inner = {r.x + Inset, r.y, std::max(0.0f, r.width - 2 * Inset), r.height};
        if (c.Focused) {
            Color edge = style.TextColor;
            edge.a *= 0.6f;
            FillRect({r.x, r.y, r.width, Border}, edge, s);
            FillRect({r.x, r.YMax() - Border, r.width, Border}, edge, s);
            FillRect({r.x, r.y, Border, r.height}, edge, s);
            FillRect({r.XMax() - Border, r.y, Border, r.height}, edge, s);
        }
        // The field clips its text, as a field of a fixed width does.
        renderer.SetClip(r);
        const float size = static_cast<float>(style.FontSize);
        const float end = PaintString(c.Text, inner, size, 1.0f, style.Alignment, style.TextColor, s);
        if (c.Focused) {
            const float caretHeight = std::min(r.height, size) * 0.8f;
            // The caret follows the text but stops 6 short of the right edge, so it stays visible
            // when the text overflows: in a field spanning 0..200 with text ending at 250, it
            // stands at 194.
            FillRect({std::min(end + 1.0f, r.XMax() - Inset), r.Center().y - caretHeight * 0.5f, Caret, caretHeight},
                     style.TextColor, s);
        }
        // Lifted again so that the next control's background isn't cut to this one's area.
        renderer.SetClip(std::nullopt);
    }
}

// Vertices are moved to world space here, so the renderer needs just the view-projection. The
// group alpha is multiplied into each vertex colour.
void PaintGraphic(const Graphic& graphic, PaintState& s) {
    VertexHelper vh;
    graphic.BuildMesh(vh);
    if (vh.Indices().empty()) return;
    Mat4 world = graphic.GetTransform().LocalToWorld();
    Geometry g;
    for (const UIVertex& v : vh.Vertices()) {
        Color c = v.Tint;
        c.a *= s.Alpha;
        g.Vertices.push_back({world.MultiplyPoint(v.Position), {0, 0, 1}, v.Uv0, c});
    }
    for (int i : vh.Indices()) g.Indices.push_back(static_cast<std::uint32_t>(i));
    const Texture2D* texture = nullptr;
    if (auto* image = dynamic_cast<const Image*>(&graphic); image && image->GetSprite())
        texture = image->GetSprite()->Texture().get();
    if (auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        texture = raw->GetTexture().get();
        // A material's "uv_m" moves (x, y) and scales (z, w) the texture coordinates: the
        // camera view mirrors its feed with it.
        if (const auto& m = raw->GetMaterial()) {
            // The default (0, 0, 1, 1) changes nothing. A value of (1, 0, -1, 1) mirrors
            // horizontally: u = 0.25 becomes 1 - 0.25 = 0.75.
            const Vec4 uv = m->GetVector("uv_m", {0, 0, 1, 1});
            for (auto& v : g.Vertices) v.Uv = {uv.x + v.Uv.x * uv.z, uv.y + v.Uv.y * uv.w};
        }
    }
    s.R.DrawUi(g, s.ViewProj, texture, false);
}

// An object's own graphics are drawn before its children, so children appear on top. An inactive
// object hides its whole subtree.
void PaintTree(const SceneObject& o, PaintState s, std::vector<Layer>& nested, bool isRoot) {
    if (!o.ActiveSelf()) return;
    // The layer's own root is exempt: it may be an overriding canvas itself, and deferring it
    // again would queue it forever without painting it.
    if (!isRoot)
        if (auto* c = o.GetComponent<Canvas>(); c && c->Enabled() && c->OverrideSorting()) {
            nested.push_back({c, c->EffectiveSortingOrder()});
            return;
        }
    // s is this call's own copy, so the change reaches descendants but not siblings: a 0.5 group
    // inside a 0.5 group paints at 0.25.
    if (auto* group = o.GetComponent<CanvasGroup>(); group && group->Enabled()) s.Alpha *= group->Alpha();
    auto* rt = o.GetComponent<RectTransform>();
    if (auto* mask = o.GetComponent<RectMask2D>(); mask && mask->Enabled() && rt) s.Clip = Intersect(s.Clip, WorldRect(*rt));
    // Set for every object, as the subtree painted before may have left another clip in the
    // renderer.
    s.R.SetClip(s.Clip);
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (!g->Enabled()) continue;
        if (auto* text = dynamic_cast<Text*>(g)) {
            if (rt) PaintText(*text, *rt, s);
        } else {
            PaintGraphic(*g, s);
        }
    }
    for (const auto& child : o.Children()) PaintTree(*child, s, nested, false);
}

}  // namespace

void CanvasPainter::Paint(GlRenderer& renderer) {
    std::vector<Layer> layers;
    for (Canvas* c : Canvas::All())
        if (c->IsRootCanvas() && c->RenderMode() != CanvasRenderMode::WorldSpace) {
            c->Refresh();
            layers.push_back({c, c->EffectiveSortingOrder()});
        }
    // Nested canvases that sort on their own join the list as they are met.
    for (std::size_t done = 0; done < layers.size();) {
        std::stable_sort(layers.begin() + static_cast<long>(done), layers.end(),
                         [](const Layer& a, const Layer& b) { return a.Order < b.Order; });
        // Sorting just the unpainted rest lets a nested canvas slot in: with layers 0 and 5, a
        // canvas of order 3 found in the first is painted before 5. Equal orders keep the order in
        // which they were found. An index is used because the insert below can reallocate the
        // vector.
        Layer layer = layers[done++];
        Canvas* root = layer.Root->RootCanvas();
        // A nested layer takes its projection from its root canvas. Without a camera, the plain
        // screen projection is used.
        Camera* cam = root && root->RenderMode() == CanvasRenderMode::ScreenSpaceCamera ? root->EventCamera() : nullptr;
        PaintState state{renderer, cam ? cam->ProjectionMatrix() * cam->WorldToCameraMatrix() : renderer.ScreenProjection(),
                         1.0f, std::nullopt};
        std::vector<Layer> nested;
        PaintTree(layer.Root->Owner(), state, nested, true);
        layers.insert(layers.end(), nested.begin(), nested.end());
    }
    renderer.SetClip(std::nullopt);
    PaintImmediate(renderer);
}

}  // namespace Engine
