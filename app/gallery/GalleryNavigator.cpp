/*
 * Builds the gallery's pages, the scene list or one scene, and swaps them between frames. Show
 * only records a name; Apply later takes it, clears the active scene and builds the new page from
 * a camera, an overlay canvas and its frame hooks. Buttons on those pages call Show again, so the
 * navigator must outlive the pages it builds.
 */
#include "app/gallery/GalleryNavigator.h"

#include "app/gallery/FrameHooks.h"
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryUi.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace Gallery {

namespace {
constexpr float RowHeight = 112, RowGap = 12;
}

bool Navigator::Apply(Engine::Runtime& runtime) {
    if (!m_Pending) return true;
    // The request is taken out before the page is built, so a Show made during the build stays
    // pending for the next Apply.
    const std::string name = std::move(*m_Pending);
    m_Pending.reset();
    const Scene* scene = name.empty() ? nullptr : m_Catalog.Find(name);
    if (!name.empty() && !scene) {
        std::fprintf(stderr, "tumblepot: gallery: no scene '%s' (tumblepot gallery --list names them)\n", name.c_str());
        return false;
    }
    // Reached only once the name is known to be good; a bad request leaves the old page and
    // m_Shown as they were.
    runtime.ClearScene();
    if (scene) BuildScenePage(*scene);
    else BuildList();
    m_Shown = name;
    return true;
}

Engine::Rect Navigator::ListButton(std::size_t index) {
    // Rows go down from the top of the content area: index 0 sits at y = 1130 - 124 = 1006, index
    // 1 at 882, and index 9 at -110, below the screen.
    const float top = Page::ContentRect.y + Page::ContentRect.height;
    return {24, top - static_cast<float>(index + 1) * (RowHeight + RowGap), 672, RowHeight};
}

// The returned references point into the active scene and hold only until it is cleared.
Navigator::Frame Navigator::NewCanvas(const std::string& name) {
    // Scenes with 3D content draw through this camera; the canvas is drawn over it.
    Engine::SceneObject* eye = Engine::SceneObject::Create("Camera");
    auto& camera = eye->AddComponent<Engine::Camera>();
    camera.SetBackgroundColor(Ui::Colors::Background);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(10);
    eye->GetTransform().SetPosition({0, 0, -10});
    Engine::Canvas& canvas = Ui::OverlayCanvas(name);
    return {camera, canvas, canvas.Owner().AddComponent<FrameHooks>()};
}

void Navigator::Header(Engine::SceneObject& root, const std::string& title, const std::string& summary, bool back) {
    Ui::Panel(root, "Header", {0, 1200, 720, 120}, Ui::Colors::Bar);
    if (back) Ui::TextButton(root, "Back", BackButton, "< Scenes", [this] { Show(""); });
    // The Back button ends at 16 + 170 = 186, so the title moves to 204; its right edge stays at
    // 700 either way.
    const float x = back ? 204 : 24;
    Ui::Label(root, "Title", {x, 1216, 700 - x, 88}, title, 36);
    Ui::Label(root, "Summary", {24, 1140, 672, 56}, summary, 22, Engine::TextAnchor::MiddleLeft, Ui::Colors::Dim);
}

void Navigator::BuildScenePage(const Scene& scene) {
    Frame f = NewCanvas("Gallery: " + scene.Name);
    Header(f.Canvas.Owner(), scene.Title, scene.Summary, true);
    Engine::SceneObject& content = Ui::Rect(f.Canvas.Owner(), "Content", Page::ContentRect);
    // The Page is a local that ends with this call, so a scene's callbacks may hold the objects it
    // refers to but not the Page itself.
    Page page(f.Camera, f.Canvas, content, f.Hooks, m_Headless);
    scene.Build(page);
}

void Navigator::BuildList() {
    Frame f = NewCanvas("Gallery");
    Engine::SceneObject& root = f.Canvas.Owner();
    Header(root, "Tumblepot gallery", "The libraries' parts, each working in a scene of its own", false);
    // One button a scene, in a column that scrolls when it outgrows the screen.
    Engine::SceneObject& view = Ui::Rect(root, "List", Page::ContentRect);
    view.AddComponent<Engine::Image>().SetColor(Ui::Colors::Background);
    view.AddComponent<Engine::RectMask2D>();
    const auto& scenes = m_Catalog.All();
    const float height = static_cast<float>(scenes.size()) * (RowHeight + RowGap) + RowGap;
    // Lines the column's top up with the view's: ten scenes make it 10 * 124 + 12 = 1252 high, so
    // its bottom is at 1130 - 1252 = -122. A short list gives a positive value and still hangs
    // from the top.
    const float bottom = Page::ContentRect.height - height;
    Engine::SceneObject& column = Ui::Rect(view, "Column", {0, bottom, 720, height});
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.SetContent(column.GetComponent<Engine::RectTransform>());
    scroll.SetAxes(false, true);
    scroll.SetMovement(Engine::ScrollRect::MovementType::Clamped);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const Scene& s = scenes[i];
        Engine::Rect r = ListButton(i);
        // From screen to column coordinates: with ten scenes the first row moves from 1006 to 1006
        // + 122 = 1128, leaving a 12 unit gap at the column's top.
        r.y -= Page::ContentRect.y + bottom;
        // The button's own label is empty because the two labels below take its place; the name is
        // copied, as the click comes after this loop.
        Engine::Button& b = Ui::TextButton(column, "Open " + s.Name, r, "", [this, name = s.Name] { Show(name); });
        Ui::Label(b.Owner(), "Title", {24, 52, 624, 48}, s.Title, 30);
        Ui::Label(b.Owner(), "Summary", {24, 10, 624, 40}, s.Summary, 20, Engine::TextAnchor::MiddleLeft, Ui::Colors::Dim);
    }
}

}  // namespace Gallery
