// The component library's UI widgets: a typewriter label, a star rating, a bar of segments
// that fill in turn, a frame animation, a button animator and the vertex modifiers (their
// second uv set shown as colour, as a shader of a game's own would use it).
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryUi.h"
#include "app/gallery/scenes/InterfaceScenes.h"

#include "components/widgets/ButtonAnimator.h"
#include "components/widgets/ImageAnimtion.h"
#include "components/widgets/ShadowImage.h"
#include "components/widgets/SliderGroup.h"
#include "components/widgets/SpriteLocalUV.h"
#include "components/widgets/StarGroups.h"
#include "components/widgets/TypewritingEffect.h"
#include "engine/animation/StateAnimator.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Gallery::Ui::Label;
using Gallery::Ui::Panel;

namespace Tint {
constexpr Engine::Color Typed{0.35f, 1.00f, 0.45f};
constexpr Engine::Color StarOff{0.30f, 0.32f, 0.40f};
constexpr Engine::Color StarOn{1.00f, 0.80f, 0.15f};
constexpr Engine::Color Segment{0.25f, 0.27f, 0.34f};
constexpr Engine::Color Fill{0.25f, 0.85f, 0.95f};
// One animation frame is made for each colour, so adding a colour here lengthens the animation.
constexpr Engine::Color Frames[] = {
    {0.90f, 0.20f, 0.20f}, {0.20f, 0.80f, 0.25f}, {0.20f, 0.35f, 0.95f}, {0.95f, 0.90f, 0.20f}};
constexpr Engine::Color Animated{0.25f, 0.55f, 0.90f};
}  // namespace Tint

/// Colours each vertex from its second uv set: red from u, green from v (after `map`), so
/// what SpriteLocalUV and ShadowImage write shows on screen.
class Uv1AsColour : public Engine::Behaviour, public Engine::IMeshModifier {
public:
    // Brings the uv values into 0..1 before they become a colour. The default leaves them as they
    // are, which suits values already in that range.
    std::function<Engine::Vec2(Engine::Vec2)> Map = [](Engine::Vec2 uv) { return uv; };
    void ModifyMesh(Engine::VertexHelper& vh) override {
        for (int i = 0; i < vh.CurrentVertCount(); ++i) {
            // v is a copy, so the new tint takes effect only through SetVertex below.
            Engine::UIVertex v = vh.GetVertex(i);
            const Engine::Vec2 uv = Map(v.Uv1);
            // Values outside 0..1 are clamped, so they show as flat areas of full or no red or
            // green. Blue stays at 0.3 whatever the uv.
            v.Tint = {Engine::Mathf::Clamp01(uv.x), Engine::Mathf::Clamp01(uv.y), 0.3f, 1};
            vh.SetVertex(i, v);
        }
    }
};

// The sprite's rectangle covers the whole 4 by 4 texture; the fill comes before Apply so that the
// colour is part of what is applied.
std::shared_ptr<Engine::Sprite> SolidSprite(Engine::Color c) {
    auto texture = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGBA32, false);
    texture->Fill(c);
    texture->Apply();
    return Engine::Sprite::Create(texture, {0, 0, 4, 4});
}

// Builds the page section by section and keeps no members. Its handlers hold references to
// components in the page's content, so those components must stay alive as long as the handlers
// can run.
class WidgetBoard {
public:
    explicit WidgetBoard(Gallery::Page& page) {
        Engine::SceneObject& content = page.Content();
        Typewriter(content);
        Stars(content);
        Segments(content);
        FrameAnimation(content);
        AnimatedButton(content, page);
        Modifiers(content);
    }

private:
    void Typewriter(Engine::SceneObject& content) {
        Label(content, "Caption", {40, 1060, 640, 40}, "Typewriter (click to write again)", 22,
              Engine::TextAnchor::MiddleLeft, Gallery::Ui::Colors::Dim);
        Engine::Text& text = Label(content, "Typed", {40, 990, 660, 64}, "Writing one letter at a time...", 40,
                                   Engine::TextAnchor::MiddleLeft, Tint::Typed);
        // The text has to take pointer hits itself, since the button added below sits on the same
        // object and has no other graphic.
        text.SetRaycastTarget(true);
        auto& effect = text.Owner().AddComponent<TypewritingEffect>();
        // Set before StartWriting, so the first run already uses this pace.
        effect.TimeSpace = 0.1f;
        effect.StartWriting();
        text.Owner().AddComponent<Engine::Button>().OnClick().Add([&effect] { effect.StartWriting(); });
    }

    void Stars(Engine::SceneObject& content) {
        Label(content, "Caption", {40, 920, 640, 40}, "Star rating (click a star)", 22, Engine::TextAnchor::MiddleLeft,
              Gallery::Ui::Colors::Dim);
        Engine::SceneObject& row = Gallery::Ui::Rect(content, "Stars", {40, 830, 640, 84});
        // Stars stand 100 points apart and are 84 wide, so the sixth ends at 584 inside the
        // 640-point row.
        for (int i = 0; i < 6; ++i) {
            Engine::Image& star = Panel(row, "Star", {static_cast<float>(i) * 100, 0, 84, 84}, Tint::StarOff);
            star.Owner().AddComponent<Engine::Button>().SetTargetGraphic(&star);
            // The lit face is a child inset by 8 points, which leaves a rim of the unlit colour.
            // It takes no pointer hits, so a click lands on the star that carries the button.
            Panel(star.Owner(), "Lit", {8, 8, 68, 68}, Tint::StarOn).SetRaycastTarget(false);
        }
        // Added after the row has its six stars, so the rating of 3 is set on a complete row.
        auto& stars = row.AddComponent<StarGroups>();
        stars.SetValue(3);
    }

    void Segments(Engine::SceneObject& content) {
        Label(content, "Caption", {40, 770, 640, 40}, "Segmented bar at 0.6 (drag the slider)", 22,
              Engine::TextAnchor::MiddleLeft, Gallery::Ui::Colors::Dim);
        Engine::SceneObject& bar = Gallery::Ui::Rect(content, "Bar", {40, 700, 640, 60});
        // Collects the fills alone, from left to right; the back panels are plain decoration and
        // are not handed to the group.
        std::vector<Engine::Image*> segments;
        for (int i = 0; i < 4; ++i) {
            const Engine::Rect r{static_cast<float>(i) * 160, 0, 150, 60};
            // Shares its rectangle with the fill and is created first, so it lies behind and shows
            // wherever the fill is not drawn.
            Panel(bar, "Back", r, Tint::Segment);
            Engine::Image& fill = Panel(bar, "Fill", r, Tint::Fill);
            fill.SetImageType(Engine::Image::Type::Filled);
            fill.SetFillMethod(Engine::Image::FillMethod::Horizontal);
            // Starts empty; from here on the amount is left to the SliderGroup.
            fill.SetFillAmount(0);
            segments.push_back(&fill);
        }
        auto& group = bar.AddComponent<SliderGroup>();
        group.SetChilds(segments);
        // The slider's listener is added after its own SetValue(0.6f), so that first value does
        // not reach the group. The same 0.6 is therefore set here by hand, and the two must be
        // changed together.
        group.Value = 0.6f;
        Engine::Image& track = Panel(content, "Slider", {40, 650, 640, 36}, Tint::Segment);
        auto& fill = Gallery::Ui::Fill(track.Owner(), "Fill").AddComponent<Engine::Image>();
        fill.SetColor(Gallery::Ui::Colors::Dim);
        // Lets a press on the filled part reach the track behind it, where the slider sits.
        fill.SetRaycastTarget(false);
        auto& slider = track.Owner().AddComponent<Engine::Slider>();
        slider.SetFillRect(fill.GetRectTransform());
        slider.SetValue(0.6f);
        slider.OnValueChanged().Add([&group](float v) { group.Value = v; });
    }

    void FrameAnimation(Engine::SceneObject& content) {
        Label(content, "Caption", {40, 590, 300, 40}, "Frame animation", 22, Engine::TextAnchor::MiddleLeft,
              Gallery::Ui::Colors::Dim);
        // White as the image's tint leaves the colours of the sprites unchanged.
        Engine::Image& image = Panel(content, "Frames", {40, 440, 140, 140}, Engine::Color::White());
        auto& anim = image.Owner().AddComponent<ImageAnimtion>();
        for (Engine::Color c : Tint::Frames) anim.Sprites.push_back(SolidSprite(c));
        anim.AnimTime = 1;
        anim.IsLoop = true;
        // Play comes last, when the frames, the time and the loop flag are all in place.
        anim.Play();
    }

    void AnimatedButton(Engine::SceneObject& content, Gallery::Page& page) {
        Label(content, "Caption", {380, 590, 300, 40}, "Button animator (press)", 22, Engine::TextAnchor::MiddleLeft,
              Gallery::Ui::Colors::Dim);
        // The click handler is empty on purpose: the button is there to show its animator, not to
        // do anything.
        Engine::Button& button = Gallery::Ui::TextButton(content, "Animated", {400, 460, 260, 100}, "Press me", [] {},
                                                         28, Tint::Animated);
        auto& animator = button.Owner().AddComponent<ButtonAnimator>();
        Engine::Image* face = button.Owner().GetComponent<Engine::Image>();
        // The "Animation/Button" states carry a scale and a brightness; the scene applies them.
        page.EachFrame([&animator, face] {
            // Asked for again every frame because it can be null; until there is one, the button
            // keeps the look it was built with.
            Engine::StateAnimator* a = animator.Animator();
            if (!a) return;
            // The second argument is the fallback: a state without the value gives 1, which means
            // normal size and colour.
            const float scale = a->StateValue("scale", 1), light = a->StateValue("brightness", 1);
            face->GetTransform().SetLocalScale({scale, scale, 1});
            // Computed from the fixed tint, not from the face's present colour, so the brightness
            // does not build up over frames. At 0.8 the result is (0.20, 0.44, 0.72) however long
            // the state lasts.
            face->SetColor({Tint::Animated.r * light, Tint::Animated.g * light, Tint::Animated.b * light, 1});
        });
    }

    void Modifiers(Engine::SceneObject& content) {
        Label(content, "Caption", {40, 380, 640, 40}, "Vertex modifiers: second uv set as colour", 22,
              Engine::TextAnchor::MiddleLeft, Gallery::Ui::Colors::Dim);
        Engine::Image& local = Panel(content, "SpriteLocalUV", {40, 120, 300, 240}, Engine::Color::White());
        // With the pivot at the centre, the position must be the centre as well: 40 + 150 = 190
        // and 120 + 120 = 240, which keeps the panel where its rectangle put it.
        local.GetRectTransform()->SetPivot({0.5f, 0.5f});
        local.GetRectTransform()->SetAnchoredPosition({190, 240});
        // Added before Uv1AsColour, which has to read the second uv set after it has been written.
        local.Owner().AddComponent<SpriteLocalUV>();
        local.Owner().AddComponent<Uv1AsColour>();
        Label(content, "Caption", {40, 70, 300, 40}, "SpriteLocalUV", 22, Engine::TextAnchor::MiddleCenter,
              Gallery::Ui::Colors::Dim);

        Engine::Image& shadow = Panel(content, "ShadowImage", {380, 120, 300, 240}, Engine::Color::White());
        shadow.Owner().AddComponent<ShadowImage>();
        // Corner offsets run over ±size: mapped to 0..1 across the element.
        shadow.Owner().AddComponent<Uv1AsColour>().Map = [](Engine::Vec2 uv) {
            // The divisors are twice the panel's 300 by 240: u = -300 gives 0, 0 gives 0.5 and 300
            // gives 1. Resizing the panel means changing them too.
            return Engine::Vec2{uv.x / 600 + 0.5f, uv.y / 480 + 0.5f};
        };
        Label(content, "Caption", {380, 70, 300, 40}, "ShadowImage", 22, Engine::TextAnchor::MiddleCenter,
              Gallery::Ui::Colors::Dim);
    }
};

}  // namespace

namespace Gallery::InterfaceScenes {

// Returns the catalogue entry; the board itself is built when the callback runs with a page, which
// then keeps it.
Scene Widgets() {
    return {"widgets", "UI widgets and vertex modifiers",
            "Typewriter, stars, segments, frames, an animated button, uv modifiers",
            [](Page& page) { page.Keep<WidgetBoard>(page); }};
}

}  // namespace Gallery::InterfaceScenes
